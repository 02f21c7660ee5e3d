// SPDX-License-Identifier: GPL-2.0-or-later
// Texts between their readable UTF-8 form and the game's stored form.
#pragma once
#include <string>

enum text_breaks {
    breaks_refused,  // a line break is an error
    breaks_kept,     // a line break stays a newline byte
    breaks_as_hash,  // a line break becomes "#" (testimonies)
};

struct text_rules {
    bool accents = true;  // à é ù è ê allowed, stored as @ { | } ~
    text_breaks breaks = breaks_kept;
    bool substitutes_shown = false;  // @ { | } ~ stand for themselves (a text drawn glyph by glyph)
    // Control codes 1 to 31 and 127 are stored as they are, which the game
    // draws as glyphs: texts taken as written (wrap = false), as dump writes
    // what a data file holds.
    bool controls_kept = false;
};

// Converts `utf8` to the stored form. A character the game cannot show
// throws content_error "FILE:LINE:COLUMN: ..."; `line` and `column` are
// where the text starts in its file (1-based).
std::string stored_text(const std::string& utf8, const text_rules& rules, const std::string& file, int line,
                        int column);

// The readable form of a stored text: accents back, "#" as a line break
// when `hash_breaks`.
std::string readable_text(const std::string& stored, bool hash_breaks);
