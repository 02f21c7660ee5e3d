// The decompiler's readers run on fuzzed data files.
#include "toolchain_readers.h"

#include <cstdio>
#include <cstdlib>

#include "content/formats.h"
#include "content/score.h"

namespace fuzz {

void toolchain_read(data_file kind, const uint8_t* data, size_t size) {
    const bytes file(data, data + size);
    try {
        switch (kind) {
        case data_file::data_bin: decode_game_data(file); break;
        case data_file::carte_pix: decode_map(file); break;
        case data_file::titre_pix: decode_title(file); break;
        case data_file::portrait: decode_portrait(file); break;
        case data_file::testimony: decode_testimony(file); break;
        case data_file::score: {
            const bytes events = decode_score(file);
            if (compile_score(score_notation(events), "tavro") != events) {
                std::fprintf(stderr, "the score's notation does not compile back to its events\n");
                std::abort();
            }
            break;
        }
        }
    } catch (const content_error&) {
    }
}

}  // namespace fuzz
