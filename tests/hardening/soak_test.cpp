// SPDX-License-Identifier: GPL-2.0-or-later
// The soak: the whole program on the built island, played for hours of
// reference time by seeded random players. It must not crash, must keep
// reading its keys, and must not grow in memory.
//   ZAMBRELO_SOAK_HOURS (reference hours per seed) and ZAMBRELO_SOAK_SEEDS
//   (how many seeds) lengthen it; bench/soak runs it so.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "data/pictures.h"
#include "data/puzzle.h"
#include "frame/program.h"
#include "platform/machine/machine.h"
#include "platform/services/keys.h"
#include "platform/services/power_on.h"
#include "presentation/presentation.h"
#include "screen/console.h"
#include "sound/music.h"
#include "state/game_state.h"
#include "support/program_state.h"
#include "support/test_backend.h"
#include "support/world_island.h"
#include "world/clock.h"
#include "world/cursor.h"
#include "world/movement.h"

namespace {

constexpr int64_t second_ns = 1'000'000'000;
constexpr int64_t hour_ns = 3600 * second_ns;
// Keys may wait this long in the type-ahead buffer before the program
// counts as no longer reading them: longer than any effect, scroll or
// message of the game that does not poll the keyboard.
constexpr int64_t hang_ns = 120 * second_ns;
// At the end, the quit key must end the program within this time.
constexpr int64_t quit_limit_ns = 600 * second_ns;

double setting(const char* name, double fallback) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != 0 ? std::atof(v) : fallback;
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer) && !defined(__SANITIZE_ADDRESS__)
#define __SANITIZE_ADDRESS__ 1
#endif
#endif

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/allocator_interface.h>
// Under AddressSanitizer freed memory sits in quarantine and resident
// memory only grows: count the heap still in use instead.
long memory_kb() { return long(__sanitizer_get_current_allocated_bytes() / 1024); }
#else
// Resident memory of the process.
long memory_kb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}
#endif

const uint8_t directions[] = {keys::up,   keys::page_up, keys::right, keys::page_down,
                              keys::down, keys::end,     keys::left,  keys::home};
const char command_keys[] = {'R', 'F',          'I', 'A', 'D', 'H', 'P', 'M', 'C',
                             'E', keys::escape, 'O', 'N', 'Z', 'X', 'q', '?'};

using key_press = dos_key;

// A random player: walks most of the time (in runs of one direction),
// presses every command key, answers with the island's words or with
// nonsense, sometimes sets the clock near 19:00 and boards the boat at the
// start point so that the day ends in the boat and the questionnaire is
// offered. One key at a time, when the last one has been read.
struct random_player {
    std::mt19937 rng;
    std::vector<key_press> queue;  // keys of the current intention
    int64_t next_ns = 0;
    int64_t end_ns = 0;
    int64_t pending_since = -1;
    int64_t longest_pending_ns = 0;
    int64_t next_checkpoint = hour_ns;
    std::vector<long> rss_kb;  // memory_kb() at every reference hour
    long keys = 0, days = 0, questionnaires = 0;
    int64_t next_look_ns = 0;
    bool in_questionnaire = false;
    int last_hour = 11;
    bool hung = false;
    bool quitting = false;  // past the soak's time: only leave and quit

    explicit random_player(unsigned seed) : rng(seed) {}

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    void ordinary(uint8_t c) { queue.push_back({false, c}); }
    void extended(uint8_t s) { queue.push_back({true, s}); }
    void pause() { queue.push_back({false, 0}); }  // a second's look at the screen
    void typed(const char* text) {
        for (const char* p = text; *p; ++p) ordinary(uint8_t(*p));
        ordinary(keys::enter);
    }

    void plan() {
        if (quitting) {
            // Whatever prompt or menu stands, Enter leaves it; then quit.
            ordinary('!');
            ordinary(keys::enter);
            return;
        }
        const bool at_start_of_day = game_state.player_x == 136 && game_state.player_y == 62 &&
                                     game_state.clock_hour == 11 && game_state.travel_mode == on_foot;
        if (at_start_of_day && pick(3) == 0) {
            // The evening in the boat: the clock to 18:59, aboard, two strokes.
            ordinary('H');
            for (int i = 0; i < 479; ++i) extended(keys::right);
            ordinary(keys::enter);
            ordinary(' ');
            pause();             // the menu drops what is typed while it opens
            extended(keys::up);  // round to the last option, the boat
            pause();
            ordinary(keys::enter);
            pause();
            extended(keys::up);
            extended(keys::up);
            if (pick(2) == 0) ordinary('O');  // yes to the questionnaire
            return;
        }
        const int roll = pick(100);
        if (roll < 60) {
            const uint8_t d = directions[pick(8)];
            for (int n = 1 + pick(12); n > 0; --n) extended(d);
        } else if (roll < 78) {
            ordinary(uint8_t(command_keys[pick(int(sizeof command_keys))]));
        } else if (roll < 86) {
            ordinary(uint8_t(pick(2) ? ' ' : 13));  // the travel-mode menu
            extended(directions[pick(8)]);
            ordinary(keys::enter);
        } else if (roll < 94) {
            const char* words[] = {puzzle->name_word,
                                   puzzle->second_name_word,
                                   puzzle->scanner_code,
                                   puzzle->parchment_word,
                                   puzzle->action_word,
                                   puzzle->phone_answer,
                                   "",
                                   "XYZZY",
                                   "12345678901234567890123"};
            typed(words[pick(int(sizeof words / sizeof *words))]);
        } else if (roll < 97) {
            // Any printable key but the quit key, which ends the soak.
            const uint8_t c = uint8_t(32 + pick(95));
            ordinary(c == '!' ? '?' : c);
        } else {
            // The safe's dial and the clock both turn with left and right.
            for (int n = 1 + pick(20); n > 0; --n) extended(pick(2) ? keys::left : keys::right);
            ordinary(uint8_t(pick(2) ? 13 : ' '));
        }
    }

    // Called after every spend of time.
    void watch() {
        const int64_t now = machine::now_ns();
        if (game_state.clock_hour == 11 && last_hour == 7) {  // 19:00, then 11:00
            ++days;
            // A new day: the intention of the last one is dropped, so that the
            // next plan sees the day's start and may choose the evening in the boat.
            if (!quitting) queue.clear();
        }
        last_hour = game_state.clock_hour;
        if (machine::pending_keys() > 0) {
            if (pending_since < 0) pending_since = now;
            if (now - pending_since > longest_pending_ns) longest_pending_ns = now - pending_since;
            if (now - pending_since > hang_ns) {
                hung = true;
                test_backend::end_run();
            }
        } else {
            pending_since = -1;
            if (now >= next_ns) {
                if (queue.empty()) plan();
                const key_press k = queue.front();
                queue.erase(queue.begin());
                if (k.extended)
                    machine::push_extended(k.code);
                else if (k.code != 0)
                    machine::push_char(k.code);
                keys += k.extended || k.code != 0;
                // A player's pace: mostly quick, now and then a pause.
                if (!k.extended && k.code == 0)
                    next_ns = now + second_ns;
                else
                    next_ns = now + (pick(20) == 0 ? second_ns * (1 + pick(20))
                                                   : 30'000'000 + pick(400) * 1'000'000);
            }
        }
        if (now >= next_look_ns) {
            // The questionnaire's title on the top row: count each entry.
            const bool shown = test_backend::screen_line(0).find("PROGRAMME DE TEST") != std::string::npos;
            if (shown && !in_questionnaire) ++questionnaires;
            in_questionnaire = shown;
            next_look_ns = now + second_ns;
        }
        if (now >= next_checkpoint) {
            rss_kb.push_back(memory_kb());
            next_checkpoint += hour_ns;
        }
        if (now >= end_ns && !quitting) {
            quitting = true;
            queue.clear();
        }
        if (now >= end_ns + quit_limit_ns) test_backend::end_run();
    }
};

// Plays the whole program for limit_ns of reference time, then as long as
// the quit key takes.
test_backend::result run_game(random_player& player, int64_t limit_ns) {
    player.end_ns = machine::now_ns() + limit_ns;
    test_backend::each_spend([&player] { player.watch(); });
    return test_backend::run([] { game_main(0); }, INT64_MAX / 2);
}

TEST(hardening_soak, random_players_play_for_hours_without_a_crash_a_hang_or_growth) {
    const double hours = setting("ZAMBRELO_SOAK_HOURS", 10);
    const int seeds = int(setting("ZAMBRELO_SOAK_SEEDS", 5));
    const std::string data = std::string(ZAMBRELO_BUILD_DIR) + "/data";
    ASSERT_TRUE(std::ifstream(data + "/roziz/data.bin").good()) << "no built island in " << data;

    double total_hours = 0;
    long peak_kb = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        random_player player{unsigned(seed)};
        machine::set_backend(nullptr);
        machine::set_trace_sink(nullptr);
        machine::set_speaker_sink(nullptr);
        machine::set_speed(1.0);
        machine::set_start_directory(data);
        services::power_on();

        const test_backend::result r = run_game(player, int64_t(hours * double(hour_ns)));
        ASSERT_FALSE(player.hung) << "keys waited " << player.longest_pending_ns / second_ns
                                  << " s unread at " << machine::now_ns() / second_ns << " s";
        // Still reading its keys at the end: the quit key ended it the
        // orderly way, not the time limit or a fault.
        ASSERT_EQ(r.how, test_backend::outcome::exited)
            << "the quit key was not read within " << quit_limit_ns / second_ns << " s of the soak's end";
        EXPECT_TRUE(player.quitting) << "the program ended by itself before the soak's end";
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_GT(player.days, 0) << "no day ended";
        EXPECT_GT(player.questionnaires, 0) << "the questionnaire was never reached";

        // Memory: what the first hour reached, the rest stays within.
        ASSERT_GE(player.rss_kb.size(), 1u);
        for (size_t h = 1; h < player.rss_kb.size(); ++h)
            EXPECT_LE(player.rss_kb[h], player.rss_kb[0] + 2048) << "memory grew by hour " << h + 1;
        for (long kb : player.rss_kb) peak_kb = std::max(peak_kb, kb);
        total_hours += double(machine::now_ns()) / double(hour_ns);
        std::printf(
            "soak seed %d: %.2f reference hours, %ld keys, %ld days, %ld questionnaires, longest unread key "
            "%.1f s, "
            "memory %ld..%ld kB\n",
            seed, double(machine::now_ns()) / double(hour_ns), player.keys, player.days,
            player.questionnaires, double(player.longest_pending_ns) / 1e9, player.rss_kb.front(),
            player.rss_kb.back());
        machine::set_backend(nullptr);
    }
    std::printf("soak: %d seeds, %.2f reference hours, peak memory %ld kB\n", seeds, total_hours, peak_kb);
}

}  // namespace
