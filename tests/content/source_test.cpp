// SPDX-License-Identifier: GPL-2.0-or-later
// Compiling an island's sources: round trip through the decompiler, and
// the message of each kind of source error.
#include <gtest/gtest.h>

#include <functional>

#include "content/png_io.h"
#include "error_message.h"
#include "island_sources.h"

namespace {

// Only a content_error is turned into its message; another exception goes through and fails the
// test. Sources that compile give "(no error)", which contains none of the expected messages.
std::string load_error(const island_sources& src) {
    try {
        load_island(src.dir.string());
    } catch (const content_error& e) {
        return e.what();
    }
    return "(no error)";
}

// The island is compiled in full before the write starts, so a source error leaves no directory
// behind. The files go into a folder "roziz" under out, because read_data_directory is given out
// and finds them there.
std::map<std::string, bytes> build_files(const std::string& source, const std::filesystem::path& out) {
    write_data_directory(load_island(source).files, (out / "roziz").string());
    return directory_files(out / "roziz");
}

}  // namespace

// Sources are built, the result is dumped back to sources and those are built again; the second
// build must match the first file by file, names and bytes.
TEST(content_island_build, dump_then_build_gives_the_same_bytes) {
    island_sources src;
    src.write("testimonies/05.txt", "Il était là, près du phare.\nJe l'ai vu à midi.\n");
    src.append_world(
        "\n[[sighting]]\nkind = \"search\"\nplace = [120, 100]\ntime = [\"12:00\", \"12:32\"]\n"
        "figure = 3\ntext = \"clue\"\n"
        "\n[[sighting]]\nkind = \"question\"\nplace = [121, 100]\ntime = [\"13:56\", \"15:00\"]\n"
        "testimony = 5\n"
        "\n[[sighting]]\nkind = \"encounter\"\nplace = [122, 100]\ntolerance = true\n"
        "time = [\"14:00\", \"14:08\"]\nfigure = 36\nencounter = 7\n"
        "\n[[sighting]]\nkind = 9\nplace = [123, 100]\ntime = [\"11:00\", \"11:08\"]\nfigure = 4\n");
    src.replace("world.toml", "[texts]\n", "[texts]\nclue = \"Une clé rouillée.\\nSous la pierre. *8\"\n");
    src.write("score.txt", "T 6 O 1 L 20 C D E F G:40 R W O 4 B\n");
    std::filesystem::path first = src.dir / "out1", second = src.dir / "out2", dumped = src.dir / "dumped";
    std::map<std::string, bytes> built = build_files(src.dir.string(), first);
    EXPECT_EQ(built.size(), 3u + 32 + 2 + 1);  // data.bin, the pictures, portraits, testimonies, score

    // The dump works from the game's files alone, so whatever it writes was recovered from their
    // bytes and not from the first sources.
    dump_island(read_data_directory(first.string()), dumped.string());
    EXPECT_EQ(build_files(dumped.string(), second), built);

    // What the game reads: the testimony's accents and line breaks, the texts.
    const bytes& tem = built["tem005.txt"];
    // Five bytes before the text and one after it are the file's own. The text itself keeps no
    // trace of the last line break, turns the one between the lines into # and writes é, à and è
    // as {, @ and }.
    std::string text(tem.begin() + 5, tem.end() - 1);
    EXPECT_EQ(text, "Il {tait l@, pr}s du phare.#Je l'ai vu @ midi.");
    island back = load_island(dumped.string());
    EXPECT_EQ(back.files.data.texts[0], "Une cl{ rouill{e.\nSous la pierre. *8");
    EXPECT_EQ(back.files.data.sightings[5].kind, 9);
}

// A data directory the game accepts, holding every value its formats can:
// decompiled and compiled again, it gives the same bytes.
TEST(content_island_build, dump_then_build_gives_back_every_value_the_files_hold) {
    data_directory d = sample_data_directory();
    std::string printable;
    for (int c = 32; c < 127; ++c) printable += char(c);
    d.title = colour_image{172, 18, bytes(172 * 18)};
    for (size_t i = 0; i < d.title.pixels.size(); ++i) d.title.pixels[i] = uint8_t(i * 7 % 4);
    for (size_t i = 0; i < d.map.pixels.size(); ++i) d.map.pixels[i] = uint8_t(i * 5 % 4);
    // Portrait 1 starts at character 17, portrait 5 at 85, where only 10 are left and substr
    // stops; portrait 6 starts again at 102 % 95 = 7.
    for (int p = 0; p < portrait_count; ++p)  // every caption character, 17 at a time
        d.portraits[p].caption = printable.substr(size_t(p) * 17 % printable.size(), 17);
    d.portraits[0].image = bit_image{140, 110, bytes(140 * 110)};
    // The pattern 1 0 0 1 0 1 0 repeats every seven pixels, out of step with bytes of eight, so a
    // swapped or shifted bit would show in the comparison.
    for (size_t i = 0; i < d.portraits[0].image.pixels.size(); ++i)
        d.portraits[0].image.pixels[i] = uint8_t(i * 3 % 7 < 3);
    d.portraits[1].image = bit_image{4, 2, {1, 0, 0, 1, 0, 1, 1, 0}};
    d.portraits[2].caption = " ";
    // Portraits without a pixel, which no PNG image holds, and the widest
    // and the tallest the work buffer holds.
    d.portraits[3].image = bit_image{0, 6, {}};
    d.portraits[4].image = bit_image{12, 0, {}};
    d.portraits[5].image = bit_image{1020, 46, bytes(1020 * 46)};
    d.portraits[6].image = bit_image{184, 254, bytes(184 * 254)};
    for (int p : {5, 6})
        for (size_t i = 0; i < d.portraits[p].image.pixels.size(); ++i)
            d.portraits[p].image.pixels[i] = uint8_t(i % 5 < 2);
    // Every code in a caption, NUL and control codes included: the game draws each as a glyph.
    for (int p = 16; p < portrait_count; ++p) {
        // Portrait 16 gets codes 0 to 16, portrait 17 gets 17 to 33, and portrait 31 gets 255 and
        // then 0 to 15. The old caption has to be cleared because codes are appended.
        d.portraits[p].caption.clear();
        for (int i = 0; i < 17; ++i) d.portraits[p].caption += char(((p - 16) * 17 + i) % 256);
    }
    // The widest title and the tallest map the work buffer holds.
    d.title = colour_image{1020, 23, bytes(1020 * 23)};
    // The values run 0, 3, 2, 1 and over again, so all four colours occur. At four pixels to a
    // byte the 23 rows take 5865 bytes; a 24th would make 6120, past the 6000 of the work buffer.
    for (size_t i = 0; i < d.title.pixels.size(); ++i) d.title.pixels[i] = uint8_t(i * 7 % 4);
    d.map = colour_image{4, 255, bytes(4 * 255)};
    for (size_t i = 0; i < d.map.pixels.size(); ++i) d.map.pixels[i] = uint8_t(i * 5 % 4);
    // The compiler refuses a text no sighting names, so the sightings below have to use both
    // entries. Their index, 0 or 1, is what a sighting holds.
    d.data.texts = {printable + "\n" + printable, "x"};
    // Names of 5 to 7 characters. The start is at most 87, so none runs past the 95 characters.
    for (int f = 0; f < named_figure_count; ++f)
        d.data.figure_names[f] = printable.substr(size_t(f) * 3 % 90, 5 + f % 3);
    // The value wraps at 256: figure 0 holds 0 to 159, figure 1 goes on with 160 to 255 and then 0
    // to 63.
    for (int f = 0; f < figure_count; ++f)
        for (int i = 0; i < 160; ++i) d.data.figures[f][i] = uint8_t(f * 160 + i);
    // Portrait numbers in the grid go from 0 to 31, so the remainder keeps each cell within what
    // the sources accept.
    for (int r = 0; r < grid_rows; ++r)
        for (int c = 0; c < grid_cells; ++c) d.data.grid[r][c] = uint8_t((r * grid_cells + c) % 32);
    d.data.sightings.clear();
    // Each of the 16 kinds gets its own entry. Multiples of 17 take a byte from 0 to 255 in 15
    // steps, rising for x and the first slot and falling for the end slot and the figure, so from
    // k = 8 the slots end before they start; the files can hold that and the dump must too.
    for (int k = 0; k < 16; ++k) {
        sighting_entry s;
        s.kind = k;
        s.tolerance = k % 2 == 1;
        s.x = k * 17;
        s.row = 199 - k * 13 - (k == 0);  // never (0, 199), which ends the table
        s.first_slot = k * 17;
        s.end_slot = 255 - k * 17;
        s.figure = 255 - k * 17;
        // Kinds 1 and 4 carry a number, tried at both ends of a byte, and kinds 2 and 3 a text.
        // For other kinds both stay unset, since a key that a kind does not have is a source
        // error.
        if (k == 1 || k == 4) s.number = k == 1 ? 255 : 0;
        if (k == 2 || k == 3) s.text = k - 2;
        d.data.sightings.push_back(s);
    }
    // The row is 199 minus y, so 200 gives -1 and 255 gives -56, the lowest row the sources
    // accept.
    for (int row : {-1, -56}) {  // above the screen: y 200 and 255
        sighting_entry s;
        s.kind = 3;
        s.x = 0;
        s.row = row;
        s.text = 1;
        d.data.sightings.push_back(s);
    }
    // Control codes, which the game draws as glyphs, in every kind of text.
    std::string controls;
    // NUL is left out because no source can write it back, and the line break because it parts the
    // two halves of a text. A carriage return passes here, as no line break directly follows it.
    for (int c = 1; c < 32; ++c)
        if (c != '\n') controls += char(c);
    controls += char(127);
    d.data.texts[1] = controls + "\n" + controls;
    d.data.figure_names[0] = controls;
    // In a testimony # stands for the line break, so "#" alone is two empty lines.
    d.testimonies = {{0, printable + "#" + printable}, {99, "#"}, {42, controls + "#" + controls}};
    d.score.clear();
    // Every byte but 0xFF appears as an event; that one is the end code and may stand only at the
    // end.
    for (int e = 0; e < 255; ++e) d.score.push_back(uint8_t(e));
    d.score.push_back(0xFF);

    island_sources src;
    std::filesystem::path first = src.dir / "first", dumped = src.dir / "dumped", second = src.dir / "second";
    write_data_directory(d, (first / "roziz").string());
    dump_island(read_data_directory(first.string()), dumped.string());
    std::map<std::string, bytes> built;
    // Asserted through the message, so that a refusal by the compiler is shown with its reason and
    // the comparison is not run on an empty map.
    ASSERT_EQ(content_error_message([&] { built = build_files(dumped.string(), second); }), "(no error)");
    EXPECT_EQ(built, directory_files(first / "roziz"));
}

// What no PNG image holds (a picture 0 pixels wide or high) and what the
// sources number past the game's use (portraits 32 to 99), dumped and built
// again, one at a time.
TEST(content_island_build, dump_then_build_gives_back_pictures_without_pixels_and_portraits_never_shown) {
    struct change {
        const char* what;
        std::function<void(data_directory&)> apply;
    };
    // With no PNG to give it, the size of such a picture has to pass through world.toml.
    const change cases[] = {
        {"map 0 pixels wide",
         [](data_directory& d) {
             d.map = colour_image{0, 10, {}};
         }},
        {"map 0 rows high",
         [](data_directory& d) {
             d.map = colour_image{40, 0, {}};
         }},
        {"title 0 pixels wide",
         [](data_directory& d) {
             d.title = colour_image{0, 5, {}};
         }},
        {"title 0 rows high",
         [](data_directory& d) {
             d.title = colour_image{8, 0, {}};
         }},
        {"portraits 32 and 99",
         [](data_directory& d) {
             // Both are copies of portrait 7; the caption is changed afterwards on 99 alone, so
             // the two must come back apart.
             d.portraits[32] = d.portraits[99] = d.portraits[7];
             d.portraits[99].caption = "LE DERNIER";
         }},
    };
    for (const change& c : cases) {
        data_directory d = sample_data_directory();
        c.apply(d);
        island_sources src;
        std::filesystem::path first = src.dir / "first", dumped = src.dir / "dumped",
                              second = src.dir / "second";
        write_data_directory(d, (first / "roziz").string());
        dump_island(read_data_directory(first.string()), dumped.string());
        std::map<std::string, bytes> built;
        ASSERT_EQ(content_error_message([&] { built = build_files(dumped.string(), second); }), "(no error)")
            << c.what;
        EXPECT_EQ(built, directory_files(first / "roziz")) << c.what;
    }
}

// Bytes of a text that no source can write: dump says so, naming the file
// and the byte, and writes nothing, rather than sources build would refuse.
TEST(content_island_build, dump_refuses_a_text_no_source_can_write_back) {
    struct change {
        const char* what;
        std::function<void(data_directory&)> apply;
        const char* message;
    };
    // Places are counted from 0: in "Le" followed by NUL the bad byte is at 2. The length 8 given
    // to std::string keeps the NUL and what follows, where a plain literal would end.
    const change cases[] = {
        {"NUL in a figure's name",
         [](data_directory& d) { d.data.figure_names[4] = std::string("Le\0maire", 8); },
         "data.bin: the name of figure 4 holds byte 0 at 2, which no source can write back"},
        {"carriage return and line break in a sighting text",
         [](data_directory& d) { d.data.texts[0] = "Rien\r\n."; },
         "data.bin: sighting text t000 holds byte 13 at 4"},
        {"code past 127 in a testimony", [](data_directory& d) { d.testimonies[1] = "Oui \xC8."; },
         "tem001.txt holds byte 200 at 4"},
        {"line end in a testimony", [](data_directory& d) { d.testimonies[1] = "Oui#\nNon"; },
         "tem001.txt holds byte 10 at 4"},
    };
    for (const change& c : cases) {
        data_directory d = sample_data_directory();
        c.apply(d);
        island_sources src;
        const std::filesystem::path dumped = src.dir / "dumped";
        EXPECT_NE(content_error_message([&] { dump_island(d, dumped.string()); }).find(c.message),
                  std::string::npos)
            << c.what << ": " << content_error_message([&] { dump_island(d, dumped.string()); });
        EXPECT_FALSE(std::filesystem::exists(dumped / "world.toml")) << c.what;
    }
    // A line break in a sighting text is one the sources write.
    data_directory d = sample_data_directory();
    // Refused above only after a carriage return; alone it goes out and comes back unchanged.
    d.data.texts[0] = "Rien.\nPlus rien.";
    island_sources src;
    dump_island(d, (src.dir / "dumped").string());
    EXPECT_EQ(load_island((src.dir / "dumped").string()).files.data.texts[0], "Rien.\nPlus rien.");
}

// Each case breaks one thing in sources that otherwise compile and looks for part of the message.
// Replaced strings carry enough of their surroundings to hit the entry meant, as "number = 3"
// followed by "caption" picks a portrait and not a figure.
TEST(content_island_build, each_kind_of_source_error_gives_its_message) {
    struct change {
        const char* what;
        std::function<void(const island_sources&)> apply;
        const char* message;
    };
    const change cases[] = {
        {"time off a slot",
         [](const island_sources& s) {
             s.replace("world.toml", "\"11:00\", \"19:00\"]\nfigure = 35",
                       "\"11:05\", \"19:00\"]\nfigure = 35");
         },
         "time 11:05 is not on a time slot boundary"},
        {"time past the last slot",
         [](const island_sources& s) {
             s.replace("world.toml", "\"19:00\"]\nfigure = 35", "\"32:00\"]\nfigure = 35");
         },
         "time 32:00 is past 31:56"},
        {"time of more hours than an int holds",
         [](const island_sources& s) {
             // The hours do not fit an int, so a conversion that wrapped could come out within the
             // day; the message must still quote the time as written.
             s.replace("world.toml", "\"19:00\"]\nfigure = 35", "\"192222222222222:00\"]\nfigure = 35");
         },
         "time 192222222222222:00 is past 31:56"},
        {"time with a sign",
         [](const island_sources& s) {
             // A sign is something usual number parsing would take, so the form must be checked
             // before the value.
             s.replace("world.toml", "\"19:00\"]\nfigure = 35", "\"+19:00\"]\nfigure = 35");
         },
         "a time is written \"HH:MM\""},
        {"time without its minutes",
         [](const island_sources& s) {
             s.replace("world.toml", "\"19:00\"]\nfigure = 35", "\"19:\"]\nfigure = 35");
         },
         "a time is written \"HH:MM\""},
        {"place off screen",
         [](const island_sources& s) { s.replace("world.toml", "place = [136, 62]", "place = [136, 200]"); },
         "row 200 is not -56 to 199"},
        {"place past a byte above the screen",
         [](const island_sources& s) { s.replace("world.toml", "place = [136, 62]", "place = [136, -57]"); },
         "row -57 is not -56 to 199"},
        {"caption twice",
         [](const island_sources& s) {
             s.replace("world.toml", "caption = \"LIEU 3\"", "caption = \"LIEU 3\"\ncaption_codes = [65]");
         },
         "a portrait has a caption or caption_codes, not both"},
        {"caption code past a byte",
         [](const island_sources& s) {
             s.replace("world.toml", "caption = \"LIEU 3\"", "caption_codes = [65, 256]");
         },
         "character code 256 is not 0 to 255"},
        {"caption of 18 codes",
         [](const island_sources& s) {
             s.replace("world.toml", "caption = \"LIEU 3\"",
                       "caption_codes = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18]");
         },
         "longer than 17 characters"},
        {"size of a portrait with pixels",
         [](const island_sources& s) {
             // With the image gone, only the size itself can be at fault; the next case keeps the
             // image.
             std::filesystem::remove(s.dir / "portraits/03.png");
             s.replace("world.toml", "caption = \"LIEU 3\"", "caption = \"LIEU 3\"\nsize = [4, 2]");
         },
         "size is only for a portrait without pixels"},
        {"size beside an image",
         [](const island_sources& s) {
             s.replace("world.toml", "caption = \"LIEU 3\"", "caption = \"LIEU 3\"\nsize = [0, 2]");
         },
         "portrait 3 has an image, portraits/03.png, and a size without pixels"},
        {"map size beside its image",
         [](const island_sources& s) {
             s.replace("world.toml", "grid = \"\"\"", "size = [0, 4]\ngrid = \"\"\"");
         },
         "carte.png is there as well as a size without pixels"},
        {"title size with pixels",
         [](const island_sources& s) {
             std::filesystem::remove(s.dir / "titre.png");
             s.append_world("\n[title]\nsize = [4, 4]\n");
         },
         "size is only for a picture without pixels"},
        {"title table of another key",
         [](const island_sources& s) { s.append_world("\n[title]\ncolour = 1\n"); },
         "[title]: unknown key 'colour'"},
        {"portrait past 99",
         [](const island_sources& s) {
             s.replace("world.toml", "number = 3\ncaption", "number = 100\ncaption");
         },
         "portrait number 100 is not 0 to 99"},
        {"size of an odd height",
         [](const island_sources& s) {
             // The even height holds for a portrait without pixels as well, here 0 wide and 3
             // high.
             std::filesystem::remove(s.dir / "portraits/03.png");
             s.replace("world.toml", "caption = \"LIEU 3\"", "caption = \"LIEU 3\"\nsize = [0, 3]");
         },
         "a portrait's height must be even"},
        {"non-ASCII letter",
         [](const island_sources& s) { s.write("testimonies/00.txt", "Bonjour.\nLe garçon.\n"); },
         "testimonies/00.txt:2:7: character '\xC3\xA7' (U+00E7) cannot be shown"},
        {"substitute character", [](const island_sources& s) { s.write("testimonies/00.txt", "a@b\n"); },
         "testimonies/00.txt:1:2: '@' cannot be written"},
        {"overlong UTF-8",
         [](const island_sources& s) { s.write("testimonies/00.txt", "Bonjour \xC1\x81.\n"); },
         "testimonies/00.txt:1:9: the text is not valid UTF-8"},
        {"key of 31,000 parts",
         [](const island_sources& s) {
             std::string key = "a";
             for (int i = 1; i < 31000; ++i) key += ".a";
             s.write("world.toml", "# deep\n\n" + key + " = 1\n" + s.read("world.toml"));
         },
         "world.toml:3:512: a key or value nests deeper than 256 levels"},
        {"accent in a caption",
         [](const island_sources& s) { s.replace("world.toml", "\"LIEU 3\"", "\"L'\xC3\xA9GLISE\""); },
         "title letters take printable ASCII only"},
        {"long caption",
         [](const island_sources& s) {
             s.replace("world.toml", "\"LIEU 3\"", "\"LA GRANDE EGLISE DU PORT\"");
         },
         "longer than 17 characters"},
        {"unknown text",
         [](const island_sources& s) { s.replace("world.toml", "text = \"t000\"", "text = \"t999\""); },
         "text names no entry of [texts]"},
        {"unused text",
         [](const island_sources& s) {
             s.replace("world.toml", "[texts]\n", "[texts]\nspare = \"Rien.\"\n");
         },
         "text 'spare' is named by no sighting"},
        {"wrong key",
         [](const island_sources& s) {
             s.replace("world.toml", "testimony = 0", "testimony = 0\nfigur = 3");
         },
         "unknown key 'figur'"},
        {"key of another kind",
         [](const island_sources& s) {
             // The key exists, but for another kind of sighting, so the message differs from that
             // for an unknown key.
             s.replace("world.toml", "testimony = 0", "testimony = 0\ntext = \"t000\"");
         },
         "a sighting of this kind has no text"},
        {"short grid line",
         [](const island_sources& s) { s.replace("world.toml", "grid = \"\"\"\n 0", "grid = \"\"\"\n"); },
         "a grid line has 17 numbers, not 18"},
        {"grid number",
         [](const island_sources& s) { s.replace("world.toml", "grid = \"\"\"\n 0", "grid = \"\"\"\n32"); },
         "grid cell '32' is not a portrait number 0 to 31"},
        {"figure without a name",
         [](const island_sources& s) {
             s.replace("world.toml", "number = 7\nname = \"Figure 7\"", "number = 7");
         },
         "figure 7 has no name"},
        {"missing figure image",
         [](const island_sources& s) { std::filesystem::remove(s.dir / "figures/35.png"); },
         "figures/35.png: missing"},
        {"figure size",
         [](const island_sources& s) {
             // 32 x 2 has the right width, so the height alone must be enough to refuse it.
             write_bit_png(s.path("figures/02.png"), bit_image{32, 2, bytes(64, 0)});
         },
         "figures/02.png: a figure must be 32 x 40 pixels"},
        {"portrait size",
         [](const island_sources& s) {
             write_bit_png(s.path("portraits/04.png"), bit_image{6, 2, bytes(12, 0)});
         },
         "portraits/04.png: a portrait's width must be a multiple of 4"},
        {"portrait without caption",
         [](const island_sources& s) {
             // A valid name and size, so the image is refused only for lacking an entry; leaving
             // it out silently would lose it.
             write_bit_png(s.path("portraits/40.png"), bit_image{4, 2, bytes(8, 0)});
         },
         "portraits/40.png: no [[portrait]] entry gives its caption"},
        {"portrait file name",
         [](const island_sources& s) {
             write_bit_png(s.path("portraits/1.png"), bit_image{4, 2, bytes(8, 0)});
         },
         "portraits/1.png: not a file of this folder (names are 00.png to 99.png)"},
        {"foreign colour",
         [](const island_sources& s) {
             // The bit image is written with white for 0, a colour the screen does not have, and
             // the first such pixel is named.
             write_bit_png(s.path("carte.png"), bit_image{144, 155, bytes(144 * 155, 0)});
         },
         "carte.png: pixel (0, 0) is RGB (255, 255, 255), not one of the four screen colours"},
        {"map width",
         [](const island_sources& s) {
             write_colour_png(s.path("carte.png"), colour_image{142, 155, bytes(142 * 155, 3)});
         },
         "the map's width must be a multiple of 4"},
        {"map past the work buffer",
         [](const island_sources& s) {
             // 160 x 155 pixels at four to a byte are 6200 bytes, and the file has 23 more. The
             // colour 3 is valid, so only the size can fail.
             write_colour_png(s.path("carte.png"), colour_image{160, 155, bytes(160 * 155, 3)});
         },
         "the map would be 6223 bytes; the game's work buffer holds 6000"},
        {"testimony too long",
         [](const island_sources& s) { s.write("testimonies/00.txt", std::string(5995, 'a')); },
         "testimonies/00.txt: the testimony is 6001 bytes"},
        {"data.bin too big",
         [](const island_sources& s) {
             s.replace("world.toml", "t000 = \"", "t000 = \"" + std::string(14000, 'a'));
         },
         "data.bin would be"},
        {"score", [](const island_sources& s) { s.write("score.txt", "T 4 O 2 L 1\nC Cb\n"); },
         "score.txt:2:3: unknown word 'Cb'"},
        {"testimony file name", [](const island_sources& s) { s.write("testimonies/7.txt", "x"); },
         "testimonies/7.txt: not a file of this folder"},
        {"puzzle form",
         [](const island_sources& s) {
             s.replace("world.toml", "scanner_code = \"4712\"", "scanner_code = \"471\"");
         },
         "scanner_code \"471\" must be four digits"},
        {"puzzle tables apart",
         [](const island_sources& s) { s.replace("world.toml", "[credits]", "[credit]"); },
         "unknown key 'credit'"},
        {"TOML syntax", [](const island_sources& s) { s.append_world("\n[[sighting]\n"); }, "world.toml:"},
    };
    for (const change& c : cases) {
        island_sources src;
        c.apply(src);
        std::string message = load_error(src);
        EXPECT_NE(message.find(c.message), std::string::npos) << c.what << " gave:\n" << message;
    }
}

TEST(content_island_build, a_failed_build_writes_nothing) {
    data_directory files = sample_data_directory();
    // With the 6 bytes a testimony file adds to its text, this makes 6006, past the 6000 of the
    // work buffer.
    files.testimonies[3] = std::string(6000, 'x');
    island_sources src;
    std::filesystem::path out = src.dir / "never";
    EXPECT_THROW(write_data_directory(files, out.string()), content_error);
    // The sizes have to be checked before the first directory is made, or a failed build would
    // leave part of an island behind.
    EXPECT_FALSE(std::filesystem::exists(out));
}
