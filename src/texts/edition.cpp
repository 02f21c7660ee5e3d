// SPDX-License-Identifier: GPL-2.0-or-later
// The edition played and its texts, chosen once at start-up (the platform
// starts an edition in its own island's directory).
#include "platform/services/dos.h"
#include "texts/texts.h"

namespace {

constexpr int united_kingdom = 44;

}  // namespace

edition_t edition = french_edition;
const game_texts* texts = &french_texts;

void reset_edition() { texts = &french_texts; }

void choose_edition() {
    edition = dos::get_country() == united_kingdom ? english_edition : french_edition;
    texts = edition == english_edition ? &english_texts : &french_texts;
}
