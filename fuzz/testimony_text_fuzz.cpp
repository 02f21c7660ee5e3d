// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: the content compiler's reading of a UTF-8 text under every
// rule, and the stored form's way back to readable text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/formats.h"
#include "content/text.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string utf8(reinterpret_cast<const char*>(data), size);
    for (bool accents : {true, false}) {
        for (text_breaks breaks : {breaks_refused, breaks_kept, breaks_as_hash}) {
            std::string stored;
            try {
                stored = stored_text(utf8, {accents, breaks}, "tem00.txt", 1, 1);
            } catch (const content_error&) {
                continue;
            }
            for (char c : stored) {
                if (!(c == '\n' && breaks == breaks_kept) && (c < 32 || c > 126)) {
                    fuzz::finding("stored text holds byte " + std::to_string(int(c)));
                }
            }
            // What the decompiler writes must compile back to the same bytes.
            if (accents && breaks == breaks_as_hash) {
                const std::string back =
                    stored_text(readable_text(stored, true), {true, breaks_as_hash}, "back", 1, 1);
                if (back != stored) {
                    fuzz::finding("readable text does not compile back");
                }
                try {
                    encode_testimony(stored);
                } catch (const content_error&) {}
            }
        }
    }
    return 0;
}
