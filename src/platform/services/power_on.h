// SPDX-License-Identifier: GPL-2.0-or-later
// The whole machine back to power-on: the machine model and the state the
// services keep of their own (the speaker ports).
#pragma once

namespace services {

void power_on();

}  // namespace services
