// SPDX-License-Identifier: GPL-2.0-or-later
// The island's constants of the edition played.
#include "data/puzzle.h"

#include "texts/texts.h"

const puzzle_constants* puzzle = &french_puzzle;

void choose_island_constants() { puzzle = edition == english_edition ? &english_puzzle : &french_puzzle; }
