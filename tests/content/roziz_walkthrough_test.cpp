// SPDX-License-Identifier: GPL-2.0-or-later
// The bundled island is solvable, in French and in English: its walkthrough,
// replayed headless from the start, meets everyone, reads every testimony,
// finds every clue, solves every encounter and gets all 22 answers of the
// questionnaire judged right.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/text/utf8.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// The game's text window (columns 6 to 39, rows 20 to 24) of a snapshot, its
// rows joined: a text the console wrapped reads on as one string.
std::string window_text(const fs::path& snapshot) {
    std::istringstream in(read_file(snapshot));
    std::string line, out;
    for (int row = 0; std::getline(in, line); ++row) {
        if (row < 20) continue;
        // Columns are characters, some of them two bytes of UTF-8.
        size_t col = 0, i = 0;
        uint32_t code = 0;
        for (int length; i < line.size() && col < 6; i += size_t(length), ++col)
            if ((length = decode_utf8(line.data(), line.size(), i, code)) == 0)
                return "(not UTF-8: " + line + ")";
        out += line.substr(i);
    }
    return out;
}

// Runs of blanks as one space: the window breaks texts between words, so a
// phrase may read across a line's blank end.
std::string collapsed(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' || out.empty() || out.back() != ' ') out += c;
    return out;
}

// One edition: its island, its walkthrough and the words its screens show.
struct edition {
    const char* name;
    const char* stamp;   // names the island the build chose
    const char* island;  // the island's sources, as the stamp names them
    const char* language;
    const char *right, *wrong;
    const char* offer;                                         // the end of the day in the boat
    std::vector<std::pair<const char*, const char*>> moments;  // snapshot and a text it shows
};

const edition editions[] = {
    {"french",
     "island.stamp",
     "content/roziz",
     "fr",
     "REPONSE VRAIE",
     "REPONSE FAUSSE",
     "Souhaitez",
     {{"w03_scanner", "syntoniseur et *3"},
      {"w04_parchment", "DSUHV VHLCH KHXUHV DX PHQKLU OHYHU"},
      {"w05_telephone", "présentez-vous sous le nom   d'ARMAND..."},
      {"w06_body", "Trouvez son assassin."},
      {"w08_agathe", "chez mon oncle."},
      {"w09_safe", "Le coffre contient *21"},
      {"w10_dead", "Il est mort !"},
      {"w11_doctor", "Passez à mon cabinet à 16H"},
      {"w12_box", "Il y a une boite en fer."},
      {"w13_treasure", "Il se suicide !"},
      {"w14_mill", "*17"},
      {"w15_wreck", "*11"}}},
    {"english",
     "island-en.stamp",
     "content/roziz-en",
     "en",
     "RIGHT ANSWER",
     "WRONG ANSWER",
     "Would you like",
     {{"w03_scanner", "a tuner: clue *3"},
      {"w04_parchment", "ZKHQ SDVW IRXU DW WKH PHQKLU UDLVH"},
      {"w05_telephone", "introduce yourself as ARMAND..."},
      {"w06_body", "Find his murderer."},
      {"w08_agathe", "ran away to my uncle's."},
      {"w09_safe", "In the safe: clue *21"},
      {"w10_dead", "He is dead!"},
      {"w11_doctor", "Come to my surgery at four o'clock"},
      {"w12_box", "There is an iron box."},
      {"w13_treasure", "He kills himself!"},
      {"w14_mill", "*17"},
      {"w15_wreck", "*11"}}},
};

// Each edition's walkthrough is run once, by the first test that needs it.
struct run {
    bool built = false;
    std::unique_ptr<scratch_dir> made;
    fs::path out;
    int status = -1;
};

class content_roziz_walkthrough : public ::testing::TestWithParam<edition> {
protected:
    static std::map<std::string, run>& runs() {
        static std::map<std::string, run> made;
        return made;
    }
    static const run& run_of(const edition& e) {
        auto found = runs().find(e.name);
        if (found != runs().end()) return found->second;
        run& r = runs()[e.name];
        const std::string stamp = read_file(fs::path(ZAMBRELO_BUILD_DIR) / "generated" / e.stamp);
        r.built = stamp.find(std::string(e.island) + "\n") != std::string::npos;
        if (!r.built) return r;
        r.made = std::make_unique<scratch_dir>("walkthrough");
        r.out = r.made->path;
        const std::string cmd =
            std::string(ZAMBRELO_BUILD_DIR) + "/zambrelo --headless --language " + e.language +
            " --data '" ZAMBRELO_BUILD_DIR "/data' --script '" ZAMBRELO_SOURCE_DIR "/" + e.island +
            "/walkthrough.script' --out '" + r.out.string() + "' 2>'" + (r.out / "stderr").string() + "'";
        r.status = std::system(cmd.c_str());
        return r;
    }
    static void TearDownTestSuite() {
        // Only the walkthroughs that ran; their scratch directories go with them.
        for (const auto& [name, r] : runs()) {
            if (!r.built) continue;
            if (const char* keep = std::getenv("ZAMBRELO_KEEP_WALKTHROUGH")) {
                const fs::path into = fs::path(keep) / name;
                fs::create_directories(into);
                for (const auto& f : fs::directory_iterator(r.out))
                    if (f.path().extension() == ".png" && f.path().filename().string().rfind("w", 0) == 0)
                        fs::copy_file(f.path(), into / f.path().filename(),
                                      fs::copy_options::overwrite_existing);
            }
        }
        runs().clear();
    }
    void SetUp() override {
        const run& r = run_of(GetParam());
        if (!r.built) GTEST_SKIP() << "the build uses the placeholder island for " << GetParam().name;
        out = r.out;
        ASSERT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << read_file(out / "stderr");
    }
    std::string window(const std::string& snap) const {
        EXPECT_TRUE(fs::exists(out / (snap + ".txt"))) << snap;
        return window_text(out / (snap + ".txt"));
    }
    fs::path out;
};

TEST_P(content_roziz_walkthrough, every_answer_of_the_questionnaire_is_judged_right) {
    const edition& e = GetParam();
    for (int q = 1; q <= 22; ++q) {
        char name[8];
        std::snprintf(name, sizeof name, "q%02d", q);
        const std::string screen = read_file(out / (std::string(name) + ".txt"));
        // The verdict of question q is the last one on the screen after its answer.
        const size_t right = screen.rfind(e.right), wrong = screen.rfind(e.wrong);
        EXPECT_NE(right, std::string::npos) << name << "\n" << screen;
        EXPECT_TRUE(wrong == std::string::npos || wrong < right) << name << "\n" << screen;
    }
    EXPECT_NE(window("w16_evening").find(e.offer), std::string::npos) << "not in the boat at 19:00";
}

TEST_P(content_roziz_walkthrough, every_testimony_is_read_and_every_place_seen) {
    const std::string trace = read_file(out / "trace.txt");
    for (int n = 0; n <= 44; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "open tem0%02d.txt ok", n);
        EXPECT_NE(trace.find(name), std::string::npos) << name;
    }
    EXPECT_EQ(trace.find(" missing"), std::string::npos) << "a data file was missing";
}

TEST_P(content_roziz_walkthrough, every_clue_is_found) {
    for (int n = 1; n <= 22; ++n) {
        char snap[16], mark[8];
        std::snprintf(snap, sizeof snap, "clue%02d", n);
        std::snprintf(mark, sizeof mark, "*%d", n);
        const std::string text = window(snap);
        const size_t at = text.find(mark);
        // "*2" must not be read out of "*22": the mark ends the clue's text.
        EXPECT_TRUE(at != std::string::npos &&
                    (at + std::string(mark).size() == text.size() ||
                     !std::isdigit(static_cast<unsigned char>(text[at + std::string(mark).size()]))))
            << snap << ": " << text;
    }
}

TEST_P(content_roziz_walkthrough, every_encounter_is_solved) {
    for (const auto& m : GetParam().moments)
        EXPECT_NE(collapsed(window(m.first)).find(collapsed(m.second)), std::string::npos)
            << m.first << ": " << window(m.first);
}

INSTANTIATE_TEST_SUITE_P(editions, content_roziz_walkthrough, ::testing::ValuesIn(editions),
                         [](const ::testing::TestParamInfo<edition>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
