// Title and credits, prologue and the demonstration.
#pragma once
#include <cstdint>

extern int16_t demo_walk_selector;

void show_credits();
void show_prologue();
[[noreturn]] void run_demo();
void demo_portraits(int first, int count);
void demo_figures(int first, int count);
void demo_clock(int n);
void demo_walk();
