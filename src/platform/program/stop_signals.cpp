// SPDX-License-Identifier: GPL-2.0-or-later
// The stop flag set by SIGINT, SIGTERM and SIGHUP.
#include "platform/program/stop_signals.h"

#include <csignal>

#include "platform/machine/machine.h"

namespace {

volatile std::sig_atomic_t stop_flag = 0;

extern "C" void on_stop_signal(int) {
    stop_flag = 1;
    machine::wake_backend();  // a backend idle until later looks at once
}

// A closed terminal (SIGHUP) ends the run as Ctrl-C does, outputs written.
const int stop_signals[] = {SIGINT, SIGTERM, SIGHUP};

}  // namespace

void install_stop_signals() {
    stop_flag = 0;
    for (int s : stop_signals) std::signal(s, on_stop_signal);
}

void remove_stop_signals() {
    for (int s : stop_signals) std::signal(s, SIG_DFL);
}

bool stop_requested() { return stop_flag != 0; }
