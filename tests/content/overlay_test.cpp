// SPDX-License-Identifier: GPL-2.0-or-later
// An island written over another one: it builds the base's island with its
// own words, and refuses what would let the two drift apart.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>

#include <toml++/toml.h>

#include "content/lint.h"
#include "error_message.h"
#include "island_sources.h"

namespace {

namespace fs = std::filesystem;

// The small island's translation: every text, name and caption of the base
// in other words, the same answers but for the words, and every testimony.
struct translation {
    island_sources base;
    // Lies beside the base's directory, not in it: "/tmp/a" gives "/tmp/a-en". It must stay
    // declared after base, since members are initialised in the order of their declaration.
    fs::path dir = base.dir.string() + "-en";
    // The text of world.toml as last composed. A test that edits it directly must call write
    // itself; replace does both.
    std::string world;

    translation() {
        const toml::table w = toml::parse_file(base.path("world.toml"));
        // The base key has to come before the first table header, or TOML would make it a key of
        // that table.
        world = "base = \"" + base.dir.string() + "\"\n\n[texts]\n";
        // Each key appears in its own text, so t000 becomes "In English, text t000." and a failure
        // shows which text was read.
        for (const auto& kv : *w["texts"].as_table())
            world += std::string(kv.first.str()) + " = \"In English, text " + std::string(kv.first.str()) +
                     ".\"\n";
        // Figures without a name in the base get no entry here, as they have no word to translate.
        for (const toml::node& n : *w["figure"].as_array())
            if (n.as_table()->get("name"))
                world +=
                    "[[figure]]\nnumber = " + std::to_string(n.as_table()->get_as<int64_t>("number")->get()) +
                    "\nname = \"Figure\"\n";
        for (const toml::node& n : *w["portrait"].as_array())
            world +=
                "[[portrait]]\nnumber = " + std::to_string(n.as_table()->get_as<int64_t>("number")->get()) +
                "\ncaption = \"A PLACE\"\n";
        // valid_puzzle_tables is copied first, so the base's answers keep their words. The quotes
        // are part of the search, so only a whole value matches.
        std::string tables = valid_puzzle_tables;
        replace_in(tables, "\"PASTEUR\"", "\"PASTOR\"");
        replace_in(tables, "\"JEAN DUPONT\"", "\"JOHN SMITH\"");
        world += tables;
        fs::create_directories(dir / "testimonies");
        // One file for each testimony of the base, under the same file name.
        for (const auto& e : fs::directory_iterator(base.dir / "testimonies"))
            write("testimonies/" + e.path().filename().string(), "Good day, inspector.\n");
        write("world.toml", world);
    }
    ~translation() { fs::remove_all(dir); }

    // Replaces the first occurrence only. A missing text fails the test, but the assertion returns
    // from this function alone: the caller goes on with the text unchanged.
    static void replace_in(std::string& text, const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    void write(const std::string& name, const std::string& text) const {
        write_file_bytes((dir / name).string(), bytes(text.begin(), text.end()));
    }
    // Changes the text in memory and rewrites the whole file, so the next load_island sees the
    // change.
    void replace(const std::string& from, const std::string& to) {
        replace_in(world, from, to);
        write("world.toml", world);
    }
};

TEST(content_translation, builds_the_base_island_with_its_own_words) {
    translation t;
    const island base = load_island(t.base.dir.string());
    const island over = load_island(t.dir.string());
    EXPECT_EQ(over.files.data.sightings.size(), base.files.data.sightings.size());
    // The sizes are only expected to be equal, so the loop stops at the shorter list and never
    // reads past an end.
    for (size_t i = 0; i < base.files.data.sightings.size() && i < over.files.data.sightings.size(); ++i) {
        const sighting_entry &a = base.files.data.sightings[i], &b = over.files.data.sightings[i];
        // Comparing tuples makes one failure print all eight fields of both sightings.
        EXPECT_EQ(std::make_tuple(b.kind, b.x, b.row, b.first_slot, b.end_slot, b.figure, b.number, b.text),
                  std::make_tuple(a.kind, a.x, a.row, a.first_slot, a.end_slot, a.figure, a.number, a.text))
            << "sighting " << i;
    }
    EXPECT_EQ(over.files.data.grid, base.files.data.grid);
    EXPECT_EQ(encode_map(over.files.map), encode_map(base.files.map));
    EXPECT_EQ(over.files.score, base.files.score);
    ASSERT_FALSE(over.files.data.texts.empty());
    // rfind from position 0 can match only at the start, so this asks whether the text begins with
    // these words.
    EXPECT_EQ(over.files.data.texts[0].rfind("In English, text ", 0), 0u) << over.files.data.texts[0];
    EXPECT_EQ(over.files.testimonies.size(), base.files.testimonies.size());
    // Answers are indexed from 0 but numbered from 1 in messages: answers[1] is answer 2.
    EXPECT_EQ(over.puzzle.answers[1], "PASTOR");
}

TEST(content_translation, each_drift_from_the_base_is_refused_with_its_message) {
    const struct {
        const char* name;
        // The first occurrence of from in world.toml becomes to. The sighting case puts its record
        // before [texts] and repeats that header, so the keys that follow still belong to the
        // texts.
        std::string from, to;
        const char* message;
    } cases[] = {
        {"an untranslated text", "[texts]\n", "[texts]\nt999 = \"More.\"\n",
         "text 't999' is not a text of the base island"},
        {"a sighting of its own", "[texts]\n", "[[sighting]]\nkind = 3\n[texts]\n",
         "'sighting' is the base island's"},
        {"another hour", "\"15H10\"", "\"15H20\"",
         "answer 1 \"15H20\" has drifted from the base island's \"15H10\""},
        {"another place", "\"70.60\"", "\"70.61\"", "answer 22 \"70.61\" has drifted"},
        {"another number", "\"21\"", "\"TWENTY-ONE\"", "answer 10 \"TWENTY-ONE\" has drifted"},
        {"a name of one word", "\"JOHN SMITH\"", "\"SMITH\"", "answer 17 \"SMITH\" has drifted"},
        {"a list of one name", "\"ILOT/PORT\"", "\"ISLET\"", "answer 20 \"ISLET\" has drifted"},
        {"another scanner code", "scanner_code = \"4712\"", "scanner_code = \"4713\"",
         "[puzzle] scanner_code differs from the base island's"},
        {"another safe", "safe_counts = [3, 5, 2]", "safe_counts = [3, 5, 3]",
         "[puzzle] safe_counts differs"},
        {"a caption with a colour", "caption = \"A PLACE\"\n", "caption = \"A PLACE\"\ncolour = 2\n",
         "[[portrait]] of a translation holds its number and its caption, nothing else"},
    };
    for (const auto& c : cases) {
        // A new translation for each case keeps one drift from hiding the next; its destructor
        // removes the directory before the base goes.
        translation t;
        t.replace(c.from, c.to);
        const std::string message = content_error_message([&] { load_island(t.dir.string()); });
        EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ":\n" << message;
    }
}

// A text too long for the window is the translation's; the sighting that
// shows it is the base's, named by its own file and line.
TEST(content_translation, the_checks_name_the_bases_sighting_where_a_translated_text_is_shown) {
    translation t;
    const size_t at = t.world.find("\nt000 = \"");
    ASSERT_NE(at, std::string::npos);
    // The searched text is 9 characters long, line break and opening quote included, so at + 9 is
    // just inside the quotes. The 200 letters form one word with no blank to break at.
    t.world.insert(at + 9, std::string(200, 'x') + " ");
    t.write("world.toml", t.world);
    const std::vector<std::string> problems = lint_island(load_island(t.dir.string()));
    ASSERT_FALSE(problems.empty());
    const std::string base_file = t.base.path("world.toml") + ":";
    EXPECT_EQ(problems[0].rfind(base_file, 0), 0u) << problems[0];
    // The line number follows the file name and its colon. A 0 there would name no real line, so
    // it is refused.
    EXPECT_NE(problems[0].substr(base_file.size(), 2), "0:") << problems[0];
    EXPECT_NE(problems[0].find("'t000'"), std::string::npos) << problems[0];
}

TEST(content_translation, every_word_and_testimony_of_the_base_must_be_translated) {
    const struct {
        const char* name;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*leave_out)(translation&);
        const char* message;
    } cases[] = {
        {"a text",
         [](translation& t) {
             const size_t at = t.world.find("\nt000 = ");
             // Cuts from the line break before t000 up to the next one, which stays. Searching
             // from at + 1 skips the first break; from at, the length would be 0 and nothing would
             // be removed.
             t.replace(t.world.substr(at, t.world.find('\n', at + 1) - at), "");
         },
         "text 't000' has no translation"},
        {"a figure's name",
         [](translation& t) { t.replace("[[figure]]\nnumber = 0\nname = \"Figure\"\n", ""); },
         "figure 0 has no name in this translation"},
        {"a testimony", [](translation& t) { fs::remove(t.dir / "testimonies" / "00.txt"); },
         "00.txt: missing (the translation of"},
        {"the credits", [](translation& t) { t.replace("\n[credits]", "\n[credit]"); },
         "a translation has its own [credits]"},
    };
    for (const auto& c : cases) {
        translation t;
        c.leave_out(t);
        const std::string message = content_error_message([&] { load_island(t.dir.string()); });
        EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ":\n" << message;
    }
}

}  // namespace
