// SPDX-License-Identifier: GPL-2.0-or-later
// Undoing a step of a start-up on every way out: the guard runs its action
// when it goes out of scope, unless the action was run already by done()
// (where the way out needs it at a point of its own) or given up by release().
#pragma once
#include <utility>

template <class Action>
class scope_guard {
public:
    explicit scope_guard(Action action) : action_(std::move(action)) {}
    ~scope_guard() { done(); }
    scope_guard(const scope_guard&) = delete;
    scope_guard& operator=(const scope_guard&) = delete;

    // Runs the action now, once.
    void done() {
        if (armed_) {
            armed_ = false;
            action_();
        }
    }
    void release() { armed_ = false; }

private:
    Action action_;
    bool armed_ = true;
};
