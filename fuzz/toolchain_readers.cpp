// SPDX-License-Identifier: GPL-2.0-or-later
// The decompiler's readers run on fuzzed data files; what they read from a
// picture, a portrait or a testimony must be written back as it was.
#include "toolchain_readers.h"

#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>

#include "content/formats.h"
#include "content/score.h"

namespace fuzz {

namespace {

// What the decompiler reads from a file the work buffer holds, the compiler
// must write back, and reading that again must give the same values: dump
// then build gives back every picture, portrait and testimony.
template <typename Value>
void written_back(const Value& value, size_t size, bytes (*encode)(const Value&),
                  Value (*decode)(const bytes&), bool (*same)(const Value&, const Value&), const char* what) {
    if (size > work_buffer_size) return;
    bytes again;
    try {
        again = encode(value);
    } catch (const content_error&) {
        finding(what);
    }
    if (!same(decode(again), value)) finding(what);
}

bool same_picture(const colour_image& a, const colour_image& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

bool same_portrait(const portrait_data& a, const portrait_data& b) {
    return a.caption == b.caption && a.image.width == b.image.width && a.image.height == b.image.height &&
           a.image.pixels == b.image.pixels;
}

bool same_text(const std::string& a, const std::string& b) { return a == b; }

}  // namespace

void toolchain_read(data_file kind, const uint8_t* data, size_t size) {
    const bytes file(data, data + size);
    try {
        switch (kind) {
        case data_file::data_bin:
            decode_game_data(file);
            break;
        case data_file::carte_pix:
            written_back(decode_map(file), size, encode_map, decode_map, same_picture,
                         "a map read from its file is not written back as it was");
            break;
        case data_file::titre_pix:
            written_back(decode_title(file), size, encode_title, decode_title, same_picture,
                         "a title read from its file is not written back as it was");
            break;
        case data_file::portrait:
            written_back(decode_portrait(file), size, encode_portrait, decode_portrait, same_portrait,
                         "a portrait read from its file is not written back as it was");
            break;
        case data_file::testimony:
            written_back(decode_testimony(file), size, encode_testimony, decode_testimony, same_text,
                         "a testimony read from its file is not written back as it was");
            break;
        case data_file::score: {
            const bytes events = decode_score(file);
            if (compile_score(score_notation(events), "tavro") != events) {
                std::fprintf(stderr, "the score's notation does not compile back to its events\n");
                std::abort();
            }
            break;
        }
        }
    } catch (const content_error&) {}
}

}  // namespace fuzz
