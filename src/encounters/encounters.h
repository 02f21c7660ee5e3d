// SPDX-License-Identifier: GPL-2.0-or-later
// The scripted encounters of the act key.
#pragma once

void encounter_dispatch();
void safe_dial();
void beeped_message();
