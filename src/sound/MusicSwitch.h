#pragma once

#include <cstdint>

// The music switch the game starts with, from "Data\Sound.dat": one 32-bit little-endian integer,
// non-zero for music on. Missing or too short, the music is on.
int32_t ReadMusicSwitch();
