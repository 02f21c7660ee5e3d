// SPDX-License-Identifier: GPL-2.0-or-later
// The content toolchain's readers of the game's data files, for the fuzz
// targets that also drive the game on the same bytes (the toolchain's
// headers and the game's cannot meet in one file).
#pragma once
#include <cstddef>
#include <cstdint>

namespace fuzz {

enum class data_file { data_bin, carte_pix, titre_pix, portrait, testimony, score };

// Decodes the bytes as the decompiler reads that file; a refusal is fine,
// anything else (a crash, another exception, a score notation that does not
// compile back to its events) is a finding.
void toolchain_read(data_file kind, const uint8_t* data, size_t size);

}  // namespace fuzz
