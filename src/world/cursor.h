// The map cursor, the zoom panel and the idle blink.
#pragma once
#include <cstdint>

void build_cursors();
void draw_cursor(int x, int y, int mode, int colour);
void restore_cursor(int x, int y);
void update_zoom(int x, int y);
void idle_blink();
