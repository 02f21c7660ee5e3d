// The background music, played on the timer tick from the score.
#pragma once
#include <cstdint>

extern int16_t music_enabled;
extern uint8_t* score_buffer;

void music_install();
void load_score(const char* name);
void music_start();
void music_stop();
void music_remove();
void music_tick();
