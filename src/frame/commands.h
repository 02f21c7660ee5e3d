// The command keys of play.
#pragma once
#include <cstdint>

int command_key(uint16_t key);
