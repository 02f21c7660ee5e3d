// SPDX-License-Identifier: GPL-2.0-or-later
// The edition played: its texts, chosen once at start-up.
#include "platform/services/dos.h"
#include "texts/texts.h"

namespace {

constexpr int united_kingdom = 44;

}  // namespace

const game_texts* texts = &french_texts;

void choose_edition() {
    texts = dos::get_country() == united_kingdom ? &english_texts : &french_texts;
}
