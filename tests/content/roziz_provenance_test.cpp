// SPDX-License-Identifier: GPL-2.0-or-later
// Every answer of the bundled island's questionnaire shows in play, in French
// and in English: the walkthrough, replayed headless with a transcript of
// the text window, has read each answer's words, hour, clue number or
// coordinates (as key C prints them) before the questionnaire begins. A copy
// of the island without the one text that tells the hour of the death fails
// the same check.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/island.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// What the player read before the questionnaire: the transcript's texts
// without their clock headings, its lines joined and runs of blanks made one,
// so that a phrase the window broke between two lines reads on.
std::string read_before_questionnaire(const std::string& transcript,
                                      const char* title = "PROGRAMME DE TEST") {
    // The title is looked for in the whole line before any of it is kept, so the line that holds
    // it adds nothing.
    std::istringstream in(transcript);
    std::string line, out;
    while (std::getline(in, line)) {
        if (line.find(title) != std::string::npos) return out;
        // All up to the first blank is dropped, be it a clock or the mark "--". A line without a
        // blank is taken as empty, since substr(npos + 1) would give it back whole.
        const size_t blank = line.find_first_of(" \t");
        line = blank == std::string::npos ? "" : line.substr(blank + 1);
        // The blank in front stands for the line break. A blank is kept only after another
        // character, so "Le brigadier" and "  attend." join with one blank between them and the
        // text never starts with one.
        for (char c : " " + line)
            if (c != ' ' && c != '\t')
                out += c;
            else if (!out.empty() && out.back() != ' ')
                out += ' ';
    }
    // Holds none of the tables' phrases, so a run that never reached the title has every question
    // reported instead of passing on a text that was not cut.
    return "(the questionnaire never began)";
}

// How often the text shows this piece; a piece ending in a digit (an hour,
// "*1", coordinates) must not run on into more digits ("*1" is not "*12").
int times_shown(const std::string& text, const std::string& piece) {
    // The piece must not be empty, as its last character is read below.
    int n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
        const size_t end = at + piece.size();
        // In "*12 et *1." the first hit for "*1" is followed by 2 and passed over, the second by a
        // full stop and counted. The casts keep bytes of accented letters, negative where char is
        // signed, within what isdigit takes.
        if (std::isdigit(static_cast<unsigned char>(piece.back())) && end < text.size() &&
            std::isdigit(static_cast<unsigned char>(text[end])))
            continue;
        ++n;
    }
    return n;
}

// The count is a minimum: a piece shown more often is as good.
struct evidence {
    const char* shown;
    int times;
};
// Every piece listed must show, or the question is reported. The answer itself is not searched for
// unless it is also a piece; it serves the messages and the comparison with the island's own
// answers.
struct provenance {
    int question;
    const char* answer;
    std::vector<evidence> shown;
};

// Where each answer shows; a player's typed answers (AQUA, LEVER...) echo in
// the window too, so none of these is a word the walkthrough types.
const std::vector<provenance>& provenances() {
    // Built at the first call and kept to the program's end, so callers may hold it by reference.
    // Phrases match byte for byte, so a change of wording in the island must be made here too.
    // Rows are judged apart: question 10 wants "*9" once, question 14 twice, and two showings
    // satisfy both.
    static const std::vector<provenance> table = {
        {1, "9H50", {{"Revenez me voir ici, à mon cabinet, après 16H", 1}, {"s'est arrêté vers 9H50", 1}}},
        {2,
         "SAM DICKSON",
         {{"Sam Dickson", 1}, {"Dickson guettait à la grille, avec le vélo du pasteur", 1}}},
        {3, "MOULIN", {{"s'est pendu à la poutre du moulin", 1}}},
        {4,
         "4",
         {{"Rizizidive a été empoisonné", 1},
          {"Dickson était à bord", 1},
          {"Hector Macomber s'est pendu", 1},
          {"Archibald Flint, armé La dalle plate", 1},
          {"Il se suicide !", 1}}},
        {5, "HECTOR MACOMBER", {{"Hector Macomber s'est pendu", 1}, {"marque 17H45", 1}}},
        {6, "AGATHE KERLAZ", {{"Agathe Kerlaz", 1}}},
        {7, "ANGLAIS", {{"une lettre en anglais", 1}, {"*6", 1}}},
        {8, "13H40", {{"Je sortirai à 13H40", 1}}},
        {9, "113.61", {{"113 - 61", 1}}},
        {10, "9", {{"La malle de Dickson", 1}, {"*9", 1}}},
        {11, "1", {{"le carnet de Rizizidive", 1}, {"*1", 1}}},
        {12,
         "ELIAS GUERNIER",
         {{"Elias Guernier", 1},
          {"C'est moi qui vous ai appelé. VEVIVARUZU", 1},
          {"trois lignes à Roziz : la gendarmerie, le cabinet du docteur et le presbytère", 1}}},
        {13, "RENONCEZ", {{"RENONCEZ", 1}}},
        {14, "3", {{"*2", 2}, {"*5", 2}, {"*9", 2}}},
        {15, "17H44", {{"17H44", 1}}},
        {16, "131.68", {{"131 - 68", 1}}},
        {17, "HECTOR MACOMBER", {{"J'ai tué Rizizidive", 1}}},
        {18, "MANOIR", {{"le carnet de Monsieur sous le bras", 1}, {"la bonne du manoir", 1}}},
        {19, "1", {{"la page arrachée au carnet", 1}, {"*22", 1}}},
        {20, "CESAR", {{"CESAR", 1}}},
        {21, "AQUA", {{"dans ma langue", 1}, {"en latin", 1}, {"c'est l'eau", 1}}},
        {22, "120.113", {{"120 - 113", 1}}},
    };
    return table;
}

// The same in the English edition, on its island's words.
const std::vector<provenance>& english_provenances() {
    // Hours, clue numbers and coordinates are those of the French table; some answers that are
    // words change with the language, as MOULIN does to MILL.
    static const std::vector<provenance> table = {
        {1, "9H50", {{"Come back and see me here, at my surgery, after 16H", 1}, {"stopped about 9H50", 1}}},
        {2,
         "SAM DICKSON",
         {{"Sam Dickson", 1}, {"Dickson was keeping watch at the gate, with the parson's bicycle", 1}}},
        {3, "MILL", {{"hanged himself from the mill beam", 1}}},
        {4,
         "4",
         {{"Rizizidive was poisoned", 1},
          {"Dickson was on board", 1},
          {"Hector Macomber has hanged himself", 1},
          {"Archibald Flint, armed The flat stone", 1},
          {"He kills himself!", 1}}},
        {5, "HECTOR MACOMBER", {{"Hector Macomber has hanged himself", 1}, {"says 17H45", 1}}},
        {6, "AGATHE KERLAZ", {{"Agathe Kerlaz", 1}}},
        {7, "ENGLISH", {{"a letter in English", 1}, {"*6", 1}}},
        {8, "13H40", {{"I shall go out at 13H40", 1}}},
        {9, "113.61", {{"113 - 61", 1}}},
        {10, "9", {{"Dickson's trunk", 1}, {"*9", 1}}},
        {11, "1", {{"Rizizidive's notebook", 1}, {"*1", 1}}},
        {12,
         "ELIAS GUERNIER",
         {{"Elias Guernier", 1},
          {"It was I who called you. VEVIVARUZU", 1},
          {"three lines on Roziz: the police station, the doctor's surgery and the parsonage", 1}}},
        {13, "RENOUNCE", {{"RENOUNCE", 1}}},
        {14, "3", {{"*2", 2}, {"*5", 2}, {"*9", 2}}},
        {15, "17H44", {{"17H44", 1}}},
        {16, "131.68", {{"131 - 68", 1}}},
        {17, "HECTOR MACOMBER", {{"I killed Rizizidive", 1}}},
        {18, "MANOR", {{"the master's notebook under his arm", 1}, {"the maid at the manor", 1}}},
        {19, "1", {{"the page torn from the notebook", 1}, {"*22", 1}}},
        {20, "CAESAR", {{"CAESAR", 1}}},
        {21, "AQUA", {{"in my tongue", 1}, {"spoke Latin", 1}, {"is water", 1}}},
        {22, "120.113", {{"120 - 113", 1}}},
    };
    return table;
}

// The questions whose answer the text does not show, each with what is missing.
std::vector<std::string> unproven(const std::string& text,
                                  const std::vector<provenance>& table = provenances()) {
    // One line for each missing piece, in table order, so a question can appear twice. Its wording
    // is compared in full by the test of the changed copy.
    std::vector<std::string> out;
    for (const provenance& p : table)
        for (const evidence& e : p.shown)
            if (times_shown(text, e.shown) < e.times)
                out.push_back("question " + std::to_string(p.question) + " (" + p.answer + "): \"" + e.shown +
                              "\" shown fewer than " + std::to_string(e.times) + " times");
    return out;
}

// No lines give an empty string, so a comparison with "" passes when nothing is missing and prints
// each line when it fails.
std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

// What reads as French in a transcript: a French word, or an accented
// letter outside the one French name the English edition keeps (Pérignac).
// Names of people and places stay Breton, so "Le" of "Le Floch" is no word.
std::vector<std::string> french_in(const std::string& transcript) {
    // Compared with case, so RENONCEZ in capitals is not caught. A word that English shares, such
    // as "on", has to stay out, or English lines would be reported.
    static const std::vector<std::string> words = {
        "le",  "la",  "les",  "un",   "une", "des", "du", "de",  "et",    "est", "vous", "il", "je",
        "pas", "sur", "dans", "avec", "qui", "que", "au", "aux", "votre", "mon", "ne",   "ce", "en",
        "La",  "Les", "Vous", "Il",   "Je",  "Une", "Un", "Des", "Votre", "Qui", "Que",  "Ce", "Ici"};
    static const std::vector<std::string> accents = {"à", "â", "ç", "é", "è", "ê", "ë", "î", "ï",
                                                     "ô", "ù", "û", "œ", "À", "Ç", "É", "È", "Ê"};
    std::vector<std::string> out;
    std::istringstream in(transcript);
    std::string line;
    while (std::getline(in, line)) {
        std::string plain = line;
        // The é is two bytes, which makes the name 9. Each turn removes one occurrence, so the
        // loop ends; the untouched line is what gets reported.
        for (size_t at; (at = plain.find("Pérignac")) != std::string::npos;) plain.replace(at, 9, "Perignac");
        bool french = false;
        for (const std::string& a : accents) french = french || plain.find(a) != std::string::npos;
        std::string word;
        // The added blank closes the last word, which would otherwise not be compared. An
        // apostrophe or digit ends a word too, so "n'y" is read as "n" and "y".
        for (char c : plain + " ") {
            if (std::isalpha(static_cast<unsigned char>(c))) {
                word += c;
                continue;
            }
            french = french || std::find(words.begin(), words.end(), word) != words.end();
            word.clear();
        }
        if (french) out.push_back(line);
    }
    return out;
}

// Its walkthroughs run once for the whole suite and leave their transcripts in static strings,
// which the tests only read.
class content_roziz_provenance : public ::testing::Test {
protected:
    // The order counts: play writes under the scratch directory, and the copy must be changed
    // before it is built and built before it is played. Nothing is asserted here; failures stay in
    // flags and strings for the tests to judge.
    static void SetUpTestSuite() {
        built_with_roziz = read_file(ZAMBRELO_BUILD_DIR "/generated/island.stamp").find("content/roziz") !=
                           std::string::npos;
        if (!built_with_roziz) return;
        made = std::make_unique<scratch_dir>("provenance");
        scratch = made->path;

        // The broken copy: the doctor no longer says when the heart stopped.
        const fs::path copy = scratch / "island";
        fs::copy(ZAMBRELO_SOURCE_DIR "/content/roziz", copy, fs::copy_options::recursive);
        std::string doctor = read_file(copy / "testimonies/14.txt");
        // The phrase is 9 ASCII bytes, the length replaced. Were it not there, the copy would stay
        // whole and the test that expects a missing hour would fail.
        const size_t at = doctor.find("vers 9H50");
        if (at != std::string::npos) doctor.replace(at, 9, "ce matin");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the build reads it.
        std::ofstream(copy / "testimonies/14.txt", std::ios::binary) << doctor;
        const std::string build = std::string(ZAMBRELO_BUILD_DIR) + "/zambrelo-content build '" +
                                  copy.string() + "' '" + (scratch / "broken").string() + "' >'" +
                                  (scratch / "build.log").string() + "' 2>&1";
        broken_built = std::system(build.c_str()) == 0;

        bundled = play(ZAMBRELO_BUILD_DIR "/data", "bundled");
        if (broken_built) broken = play(scratch / "broken", "broken");
        built_with_english =
            read_file(ZAMBRELO_BUILD_DIR "/generated/island-en.stamp").find("content/roziz-en") !=
            std::string::npos;
        if (built_with_english) english = play(ZAMBRELO_BUILD_DIR "/data", "english", "en");
    }
    static void TearDownTestSuite() { made.reset(); }
    void SetUp() override {
        if (!built_with_roziz) GTEST_SKIP() << "the build uses the placeholder island";
    }

    // The walkthrough of an edition on the island in data, headless; its transcript.
    static std::string play(const fs::path& data, const std::string& name,
                            const std::string& language = "fr") {
        // The name must differ from run to run, as it names the output directory and the
        // transcript. The directory is made first because the shell opens the stderr file in it
        // before the program starts.
        const fs::path out = scratch / name, transcript = scratch / (name + ".transcript");
        fs::create_directories(out);
        const std::string island = language == "en" ? "roziz-en" : "roziz";
        const std::string cmd = std::string(ZAMBRELO_BUILD_DIR) + "/zambrelo --headless --language " +
                                language + " --data '" + data.string() +
                                "' --script '" ZAMBRELO_SOURCE_DIR "/content/" + island +
                                "/walkthrough.script' --out '" + out.string() + "' --transcript '" +
                                transcript.string() + "' 2>'" + (out / "stderr").string() + "'";
        const int status = std::system(cmd.c_str());
        // The status is a wait status: a run ended by a signal has no exit code and counts as
        // failed. The reason takes the transcript's place, and the tests then miss their phrases
        // in it.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return "(the " + name + " run failed: " + read_file(out / "stderr") + ")";
        return read_file(transcript);
    }

    static inline bool built_with_roziz = false, broken_built = false, built_with_english = false;
    static inline std::unique_ptr<scratch_dir> made;
    static inline fs::path scratch;
    static inline std::string bundled, broken, english;
};

TEST_F(content_roziz_provenance, every_answer_shows_before_the_questionnaire) {
    const std::string text = read_before_questionnaire(bundled);
    EXPECT_EQ(joined(unproven(text)), "") << text.substr(0, 2000);
}

TEST_F(content_roziz_provenance, every_english_answer_shows_before_the_english_questionnaire) {
    if (!built_with_english) GTEST_SKIP() << "the build uses the placeholder island for the English edition";
    const std::string text = read_before_questionnaire(english, "TEST PROGRAM");
    EXPECT_EQ(joined(unproven(text, english_provenances())), "") << text.substr(0, 2000);
}

// Ties the tables to the questionnaires in the sources, whichever island was built: an answer
// changed, added or moved fails here, where its evidence has to be updated.
TEST(content_roziz_provenance_table, names_the_island_s_own_answers_in_order) {
    const struct {
        const char* island;
        const std::vector<provenance>& table;
    } editions[] = {{ZAMBRELO_SOURCE_DIR "/content/roziz", provenances()},
                    {ZAMBRELO_SOURCE_DIR "/content/roziz-en", english_provenances()}};
    for (const auto& e : editions) {
        SCOPED_TRACE(e.island);
        const island isl = load_island(e.island);
        // Must stop the test, since the loop reads the island's answers up to the table's length.
        ASSERT_EQ(isl.puzzle.answers.size(), e.table.size());
        for (size_t i = 0; i < e.table.size(); ++i) {
            EXPECT_EQ(e.table[i].question, int(i) + 1);
            EXPECT_EQ(e.table[i].answer, isl.puzzle.answers[i]) << "question " << i + 1;
        }
    }
}

TEST_F(content_roziz_provenance, an_island_without_the_revealing_text_fails_the_check) {
    ASSERT_TRUE(broken_built) << read_file(scratch / "build.log");
    const std::string text = read_before_questionnaire(broken);
    // Shows that the doctor was met, so the missing hour comes from the changed words and not from
    // a walkthrough that went astray.
    ASSERT_NE(text.find("Ce n'était pas une mort naturelle"), std::string::npos)
        << "the doctor was not heard";
    // Exactly one line: the other piece of question 1, the visit after 16H, still shows, as do
    // those of the other questions.
    EXPECT_EQ(joined(unproven(text)),
              "question 1 (9H50): \"s'est arrêté vers 9H50\" shown fewer than 1 times\n");
}

// The whole English run, the questionnaire and its verdicts too, holds
// nothing in French but names; the French run, read the same way, is French.
TEST_F(content_roziz_provenance, the_english_walkthrough_shows_nothing_in_french_but_names) {
    if (!built_with_english) GTEST_SKIP() << "the build uses the placeholder island for the English edition";
    // A failed run could hold no French either and would then pass the next check.
    ASSERT_NE(english.find("TEST PROGRAM"), std::string::npos) << english.substr(0, 2000);
    EXPECT_EQ(joined(french_in(english)), "");
    // Proves that the reader does find French, so the empty result above means something.
    EXPECT_GT(french_in(bundled).size(), 100u);
}

TEST(content_provenance_reading, french_is_found_by_its_words_and_accents_but_names_are_not) {
    // One line per case, so the result holds one entry or none. "presbytère" is caught by its
    // accent, "une lettre" by a word.
    const struct {
        const char* line;
        bool french;
    } cases[] = {
        {"11:00 Vous trouvez :", true},
        {"11:00 the fish market's book: 'Gwendal Le Bihan, 9H to 10H15", false},
        {"11:00 Sergeant Le Floch is waiting", false},
        {"14:00 your case at Pérignac. Come to my", false},
        {"14:00 Il n'y a rien.", true},
        {"12:20 RENONCEZ", false},
        {"12:20 une lettre", true},
        {"15:00 the presbytère", true},
        {"19:00 REPONSE VRAIE", false},
    };
    for (const auto& c : cases) EXPECT_EQ(french_in(c.line).size(), c.french ? 1u : 0u) << c.line;
}

TEST(content_provenance_reading, clue_numbers_and_hours_are_read_whole) {
    struct case_ {
        const char* text;
        const char* piece;
        int times;
    };
    const case_ cases[] = {
        {"un papier *12 et *1.", "*1", 1}, {"un papier *12", "*1", 0},  {"à 17H445", "17H44", 0},
        {"*2 puis *2", "*2", 2},           {"113 - 61", "113 - 61", 1},
    };
    for (const case_& c : cases)
        EXPECT_EQ(times_shown(c.text, c.piece), c.times) << c.text << " / " << c.piece;
    // The title ends the text, so the 9H50 after it is not read, and "--" is dropped like a clock.
    EXPECT_EQ(read_before_questionnaire(
                  "-- Bonjour\n11:00 Le brigadier\n11:00   attend.\n12:00           PROGRAMME DE TEST\n"
                  "12:00 9H50\n"),
              "Bonjour Le brigadier attend.");
}

}  // namespace
