// SPDX-License-Identifier: GPL-2.0-or-later
// The read-back of character cells: glyph patterns matched against the font.
#include "platform/output/readback.h"
#include "platform/machine/cga.h"
#include "platform/machine/font.h"
#include "platform/text/utf8.h"

#include <unordered_map>

namespace readback {
namespace {

// Cell patterns as 64 bits, row 0 in the top byte.
uint64_t glyph_bits(const uint8_t* rows) {
    uint64_t bits = 0;
    for (int y = 0; y < 8; ++y) bits = bits << 8 | rows[y];
    return bits;
}

const std::unordered_map<uint64_t, int>& patterns() {
    static const std::unordered_map<uint64_t, int> table = [] {
        std::unordered_map<uint64_t, int> t;
        // Where shapes coincide the first listed wins: printable ASCII,
        // then the rest of the set in code order.
        for (int code = 32; code < 127; ++code) t.emplace(glyph_bits(font::glyph(code)), code);
        for (int code = 0; code < 256; ++code)
            if (font::reads_as(static_cast<uint8_t>(code)) != 0)
                t.emplace(glyph_bits(font::glyph(static_cast<uint8_t>(code))), code);
        t[0] = 32;
        return t;
    }();
    return table;
}

}  // namespace

int cell_code(const uint8_t* memory, int column, int row) {
    if (column < 0 || column >= 40 || row < 0 || row >= 25) return -1;
    uint64_t bits = 0;
    int colour = 0;
    for (int y = 0; y < 8; ++y) {
        int line = row * 8 + y;
        int offset = cga::row_offset(line) + column * 2;
        unsigned pixels = static_cast<unsigned>(memory[offset]) << 8 | memory[offset + 1];
        for (int x = 0; x < 8; ++x) {
            int c = static_cast<int>(pixels >> (14 - 2 * x) & 3);
            if (c == 0) continue;
            if (colour != 0 && c != colour) return -1;  // two colours: no glyph
            colour = c;
            bits |= uint64_t{1} << (63 - (y * 8 + x));
        }
    }
    auto it = patterns().find(bits);
    return it == patterns().end() ? -1 : it->second;
}

std::string cell_text(const uint8_t* memory, int column, int row) {
    int code = cell_code(memory, column, row);
    if (code < 0) return "?";
    uint32_t u = font::reads_as(static_cast<uint8_t>(code));
    std::string out;
    append_utf8(out, u == 0 ? ' ' : u);
    return out;
}

std::string screen_text(const uint8_t* memory) {
    std::string out;
    for (int row = 0; row < 25; ++row) {
        for (int column = 0; column < 40; ++column) out += cell_text(memory, column, row);
        out += '\n';
    }
    return out;
}

}  // namespace readback
