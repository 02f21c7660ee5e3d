// The bundled island is solvable: its walkthrough, replayed headless from the
// start, meets everyone, reads every testimony, finds every clue, solves every
// encounter and gets all 22 answers of the questionnaire judged right.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string read_text(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The game's text window (columns 6 to 39, rows 20 to 24) of a snapshot, its
// rows joined: a text the console wrapped reads on as one string.
std::string window_text(const fs::path& snapshot) {
    std::istringstream in(read_text(snapshot));
    std::string line, out;
    for (int row = 0; std::getline(in, line); ++row) {
        if (row < 20) continue;
        // Columns are characters, some of them two bytes of UTF-8.
        size_t col = 0, i = 0;
        while (i < line.size() && col < 6) {
            unsigned char c = static_cast<unsigned char>(line[i]);
            i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            ++col;
        }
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

class content_roziz_walkthrough : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string stamp = read_text(ZAMBRELO_BUILD_DIR "/generated/island.stamp");
        built_with_roziz = stamp.find("content/roziz") != std::string::npos;
        if (!built_with_roziz) return;
        out = fs::temp_directory_path() / ("roziz_walkthrough_" + std::to_string(::getpid()));
        fs::remove_all(out);
        fs::create_directories(out);
        const std::string cmd = std::string(ZAMBRELO_BUILD_DIR) + "/zambrelo --headless --data '" +
                                ZAMBRELO_BUILD_DIR "/data' --script '" ZAMBRELO_SOURCE_DIR
                                "/content/roziz/walkthrough.script' --out '" + out.string() + "' 2>'" +
                                (out / "stderr").string() + "'";
        status = std::system(cmd.c_str());
    }
    static void TearDownTestSuite() {
        if (!built_with_roziz) return;
        if (const char* keep = std::getenv("ZAMBRELO_KEEP_WALKTHROUGH")) {
            fs::create_directories(keep);
            for (const auto& e : fs::directory_iterator(out))
                if (e.path().extension() == ".png" && e.path().filename().string().rfind("w", 0) == 0)
                    fs::copy_file(e.path(), fs::path(keep) / e.path().filename(),
                                  fs::copy_options::overwrite_existing);
        }
        fs::remove_all(out);
    }
    void SetUp() override {
        if (!built_with_roziz) GTEST_SKIP() << "the build uses the placeholder island";
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text(out / "stderr");
    }
    static std::string window(const std::string& snap) {
        EXPECT_TRUE(fs::exists(out / (snap + ".txt"))) << snap;
        return window_text(out / (snap + ".txt"));
    }
    static inline bool built_with_roziz = false;
    static inline fs::path out;
    static inline int status = -1;
};

TEST_F(content_roziz_walkthrough, every_answer_of_the_questionnaire_is_judged_right) {
    for (int q = 1; q <= 22; ++q) {
        char name[8];
        std::snprintf(name, sizeof name, "q%02d", q);
        const std::string screen = read_text(out / (std::string(name) + ".txt"));
        // The verdict of question q is the last one on the screen after its answer.
        const size_t right = screen.rfind("REPONSE VRAIE"), wrong = screen.rfind("REPONSE FAUSSE");
        EXPECT_NE(right, std::string::npos) << name << "\n" << screen;
        EXPECT_TRUE(wrong == std::string::npos || wrong < right) << name << "\n" << screen;
    }
    EXPECT_NE(window("w16_evening").find("Souhaitez"), std::string::npos) << "not in the boat at 19:00";
}

TEST_F(content_roziz_walkthrough, every_testimony_is_read_and_every_place_seen) {
    const std::string trace = read_text(out / "trace.txt");
    for (int n = 0; n <= 43; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "open tem0%02d.txt ok", n);
        EXPECT_NE(trace.find(name), std::string::npos) << name;
    }
    EXPECT_EQ(trace.find(" missing"), std::string::npos) << "a data file was missing";
}

TEST_F(content_roziz_walkthrough, every_clue_is_found) {
    for (int n = 1; n <= 22; ++n) {
        char snap[16], mark[8];
        std::snprintf(snap, sizeof snap, "clue%02d", n);
        std::snprintf(mark, sizeof mark, "*%d", n);
        const std::string text = window(snap);
        const size_t at = text.find(mark);
        // "*2" must not be read out of "*22": the mark ends the clue's text.
        EXPECT_TRUE(at != std::string::npos && (at + std::string(mark).size() == text.size() ||
                                                !std::isdigit(static_cast<unsigned char>(text[at + std::string(mark).size()]))))
            << snap << ": " << text;
    }
}

TEST_F(content_roziz_walkthrough, every_encounter_is_solved) {
    struct moment { const char* snap; const char* text; };
    const moment moments[] = {
        {"w03_scanner", "syntoniseur et *3"},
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
        {"w15_wreck", "*11"},
    };
    for (const moment& m : moments)
        EXPECT_NE(collapsed(window(m.snap)).find(collapsed(m.text)), std::string::npos) << m.snap << ": " << window(m.snap);
}

}  // namespace
