// SPDX-License-Identifier: GPL-2.0-or-later
// Texts laid out for the 34-column text window: where lines break, in data
// texts and testimonies, and how many window lines a text takes.
#include <gtest/gtest.h>

#include <cstring>

#include "content/island.h"
#include "content/layout.h"
#include "island_sources.h"

namespace {

// Checks how texts are fitted to a window 34 characters wide. Data texts are padded with spaces up
// to the edge, testimonies get a '#' in place of a space, and both must come out with no word cut
// in two. The results are compared with hand-made texts and then run through split_words, which
// replays the window's own wrapping without using the layout code, so a mistake shared by code and
// expected text still shows. The later tests apply the same check to texts loaded from an island's
// sources, where accents have already become single characters.
std::string repeat(char c, int n) { return std::string(size_t(n), c); }

// Words the window's own wrap cuts in two (a word of at most 34 characters
// on two lines), and lines that start with French ': ; ! ?'.
std::vector<std::string> split_words(const std::string& text, bool hash_breaks) {
    // Walks the text as the window does: the column goes back to 0 at a break or after the 34th
    // character. An empty result means that nothing was cut.
    std::vector<std::string> out;
    auto is_break = [&](char c) { return c == '\n' || (hash_breaks && c == '#'); };
    // Widens from position i in both directions to the nearest space or break, to name the whole
    // word in a failure.
    auto word_at = [&](size_t i) {
        size_t b = i, e = i;
        while (b > 0 && text[b - 1] != ' ' && !is_break(text[b - 1])) --b;
        while (e < text.size() && text[e] != ' ' && !is_break(text[e])) ++e;
        return text.substr(b, e - b);
    };
    int column = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (is_break(text[i])) {
            column = 0;
            continue;
        }
        if (++column < window_columns) continue;
        column = 0;
        // text[i] fills the line; text[i + 1] starts the next.
        if (i + 1 >= text.size() || is_break(text[i + 1])) continue;
        // A word is cut only if there is no space on either side of the edge. One longer than the
        // window has to be cut somewhere and is not reported.
        if (text[i] != ' ' && text[i + 1] != ' ' && word_at(i).size() <= size_t(window_columns))
            out.push_back(word_at(i));
        // A single space at the start of the new line is skipped, so that a mark such as ':'
        // behind it is seen to have been parted from its word.
        size_t next = text[i + 1] == ' ' ? i + 2 : i + 1;
        if (text[i + 1] == ' ' && next < text.size() && std::strchr(":;!?", text[next]))
            out.push_back(word_at(next));
    }
    return out;
}

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& w : v) s += "[" + w + "] ";
    return s;
}

const std::string line33 = repeat('a', 33);

}  // namespace

// In the first case "Le port de Roziz. Au nord, le" takes 29 columns and "bateau" needs 7 more
// with its space, so 5 spaces fill the line to 34. Where a word ends on column 34 and more
// follows, it moves as well: 30 letters and 4 spaces, then "end more".
TEST(content_text_layout, data_texts_break_between_words_by_padding_to_the_edge) {
    struct case_ {
        const char* what;
        std::string in, out;
    };
    const case_ cases[] = {
        {"a word crossing the edge starts the next line", "Le port de Roziz. Au nord, le bateau de Macomber.",
         "Le port de Roziz. Au nord, le     bateau de Macomber."},
        {"a text of exactly 34 characters is left alone", repeat('x', 30) + " end", repeat('x', 30) + " end"},
        {"a word ending on the last column with more after it moves on: the break needs a column",
         repeat('x', 30) + " end more", repeat('x', 30) + "    end more"},
        {"a 33-character line and its space fill the line: nothing to add", line33 + " next",
         line33 + " next"},
        {"a word longer than the window is left to the window's wrap", "ab " + repeat('w', 40) + " cd",
         "ab " + repeat('w', 40) + " cd"},
        {"a word of exactly 34 after others starts a line of its own", "ab " + repeat('w', 34),
         "ab" + repeat(' ', 32) + repeat('w', 34)},
        {"an author's line break stays and starts a new line", "Court.\n" + repeat('y', 29) + " mots ici",
         "Court.\n" + repeat('y', 29) + "     mots ici"},
        {"an accent is one stored character", repeat('e', 29) + " {t{ x", repeat('e', 29) + " {t{ x"},
        {"an accent is one stored character (crossing)", repeat('e', 29) + " {t{s x",
         repeat('e', 29) + "     {t{s x"},
        {"French ' :' and ' !' stay with the word before", repeat('z', 26) + " chose : oui",
         repeat('z', 26) + "        chose : oui"},
        {"blanks that reach the edge already break the line", "ab" + repeat(' ', 32) + "cd",
         "ab" + repeat(' ', 32) + "cd"},
        {"nothing is added after the last word", repeat('q', 20) + " fin ", repeat('q', 20) + " fin "},
    };
    for (const case_& c : cases) {
        std::string laid = laid_out_text(c.in, false);
        EXPECT_EQ(laid, c.out) << c.what;
        // The padding must count as a finished break, or a text laid out again would drift a
        // little further on each pass.
        EXPECT_EQ(laid_out_text(laid, false), laid) << c.what << ": laying out twice changes the text";
        EXPECT_EQ(joined(split_words(laid, false)), "") << c.what;
    }
}

// A '#' replaces the space instead of padding the line. "Dickson est parti avec sa malle," is 32
// long, and " sans" would reach 37, so the space after the comma becomes the break.
TEST(content_text_layout, testimonies_break_on_a_hash_of_the_same_length) {
    struct case_ {
        const char* what;
        std::string in, out;
    };
    const case_ cases[] = {
        {"the space before a crossing word becomes '#'", "Dickson est parti avec sa malle, sans dire merci.",
         "Dickson est parti avec sa malle,#sans dire merci."},
        {"'#' in the text starts a line", "Oui.#" + repeat('m', 30) + " abc d",
         "Oui.#" + repeat('m', 30) + "#abc d"},
        {"'#' after a word on the last column would leave a blank line: the word moves on",
         repeat('m', 30) + " abc#x", repeat('m', 30) + "#abc#x"},
        {"a word longer than the window is left to the wrap", "a " + repeat('w', 36), "a " + repeat('w', 36)},
        {"the text's last word may end on the last column", repeat('m', 30) + " abc",
         repeat('m', 30) + " abc"},
    };
    for (const case_& c : cases) {
        std::string laid = laid_out_text(c.in, true);
        EXPECT_EQ(laid, c.out) << c.what;
        // Testimonies are typed one character at a time, so an added character would lengthen the
        // typing.
        EXPECT_EQ(laid.size(), c.in.size()) << c.what << ": the typing time changed";
        EXPECT_EQ(laid_out_text(laid, true), laid) << c.what;
        EXPECT_EQ(joined(split_words(laid, true)), "") << c.what;
    }
}

// The line the cursor ends on counts too, unless the text is empty. 70 letters make two full lines
// of 34 and a third with 2, hence 3; 33 letters leave the cursor on their own line, hence 1.
TEST(content_text_layout, window_lines_count_the_wrap_the_breaks_and_the_cursor_line) {
    struct case_ {
        std::string text;
        bool hash;
        int lines;
    };
    const case_ cases[] = {
        {"", false, 0},
        {"Il n'y a rien.", false, 1},
        {"Vous trouvez :\n", false, 2},  // the cursor waits on the next line
        {line33, false, 1},
        {line33 + "a", false, 2},    // a full line moves the cursor on
        {line33 + "a\n", false, 3},  // and a newline after it leaves a blank line
        {repeat('r', 70), false, 3},
        {"a#b#c", true, 3},
        {"a#b#c", false, 1},  // '#' is a character in a data text
    };
    for (const case_& c : cases)
        EXPECT_EQ(window_lines_taken(c.text, c.hash), c.lines) << "\"" << c.text << "\"";
}

TEST(content_text_layout, the_compiler_lays_out_the_texts_it_reads) {
    island_sources src;
    // Each é is two bytes of UTF-8 but one character on the screen.
    src.replace("world.toml", "t000 = \"Le d\u00e9barcad\u00e8re.\"",
                "t000 = \"Il a \u00e9t\u00e9 vu, il a \u00e9t\u00e9 vu, il a \u00e9t\u00e9 vu partir.\"");
    src.replace("world.toml", "number = 7\nname = \"Figure 7\"",
                "number = 7\nname = \"Agathe Kerlaz, la bonne du vieux manoir\"");
    // The line end inside the file becomes '#', the one at the end of the file is dropped, and the
    // accented letter turns into one stored character.
    src.write("testimonies/00.txt", "Dickson est parti avec sa malle, sans dire merci.\nVoil\u00e0.\n");
    // A dumped island says its texts are laid out already; the same texts are then taken as written.
    island as_written = load_island(src.dir.string());
    EXPECT_EQ(as_written.files.data.texts[0], "Il a {t{ vu, il a {t{ vu, il a {t{ vu partir.");
    EXPECT_EQ(as_written.files.testimonies[0], "Dickson est parti avec sa malle, sans dire merci.#Voil@.");
    // The sample sources carry "wrap = false"; taking it out switches the layout on for the same
    // texts.
    src.replace("world.toml", "wrap = false\n", "");
    island isl = load_island(src.dir.string());
    // The words before the third "{t{" take 30 columns. That word would end on column 34 with "
    // vu" still to come, so 4 spaces push it to the next line.
    EXPECT_EQ(isl.files.data.texts[0], "Il a {t{ vu, il a {t{ vu, il a    {t{ vu partir.");
    // "Agathe Kerlaz, la bonne du vieux" is 32 long: one space was there and one is added.
    EXPECT_EQ(isl.files.data.figure_names[7], "Agathe Kerlaz, la bonne du vieux  manoir");
    EXPECT_EQ(isl.files.testimonies[0], "Dickson est parti avec sa malle,#sans dire merci.#Voil@.");
}

TEST(content_text_layout, no_word_of_the_bundled_island_is_cut_by_the_window) {
    island isl = load_island(ZAMBRELO_SOURCE_DIR "/content/roziz");
    for (size_t t = 0; t < isl.files.data.texts.size(); ++t)
        EXPECT_EQ(joined(split_words(isl.files.data.texts[t], false)), "") << isl.text_names[t];
    for (const std::string& name : isl.files.data.figure_names)
        EXPECT_EQ(joined(split_words(name, false)), "") << name;
    // Only testimonies treat '#' as a break, hence the true here and the false for texts and
    // names.
    for (const auto& tm : isl.files.testimonies)
        EXPECT_EQ(joined(split_words(tm.second, true)), "") << "testimony " << tm.first;
}
