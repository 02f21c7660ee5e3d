// SPDX-License-Identifier: GPL-2.0-or-later
// Empty keyboard polls spent in one call, so the platform may sleep through them.
#pragma once

namespace idle_polls {

// Spends the reference time of up to `most` calls of INT 21h AH=06h that
// find nothing, exactly as that many calls would, and stops before the call
// that would find a key; gives how many were spent. Meanwhile the backend
// knows that nothing but a key can happen before the last of them ends
// (machine::backend::idle_until_ns), and may sleep until then.
int spend(int most);

}  // namespace idle_polls
