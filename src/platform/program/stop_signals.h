// SPDX-License-Identifier: GPL-2.0-or-later
// Ctrl-C, SIGTERM and SIGHUP as an orderly end of the run, taken at the next service call.
#pragma once

// From now on SIGINT, SIGTERM and SIGHUP only set a flag (cleared here); a
// backend that sees it ends the run (machine::run_end with code 0), so the
// outputs are written. remove_stop_signals gives them their default back.
void install_stop_signals();
void remove_stop_signals();
bool stop_requested();
