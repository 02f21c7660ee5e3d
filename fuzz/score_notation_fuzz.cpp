// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: the content compiler's score notation, and the decompiler's
// notation of what it compiled.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/formats.h"
#include "content/score.h"
#include "fuzz_support.h"

// Takes the input through notation, events, notation and events again, comparing events rather
// than text, since different notations can compile to the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string notation(reinterpret_cast<const char*>(data), size);
    bytes events;
    try {
        events = compile_score(notation, "score.txt");
    } catch (const content_error&) {
        return 0;
    }
    // The empty test comes first because back() on an empty container is undefined.
    if (events.empty() || events.back() != 0xFF) {
        fuzz::finding("a compiled score without its end code");
    }
    // Outside any try: a content_error on regenerated notation escapes instead of passing as a
    // refusal.
    if (compile_score(score_notation(events), "again") != events) {
        fuzz::finding("the notation of a score does not compile back to it");
    }
    // Encoding may refuse events that compiled; the result is discarded.
    try {
        encode_score(events);
    } catch (const content_error&) {}
    return 0;
}
