#pragma once

#include <cstdio>

// The structure of the game's own asset files as JSON, for modders and for us: sprites (.spr), sprite
// collections (.gan) and font metrics (.vfn).

// True when the path names one of those formats (by its extension, in any case).
bool IsSpriteFormat(const char* path);

// Reads the file exactly as the game does, without loading the pictures it names, and prints its structure as
// one JSON document on out. Returns the exit code: 0, or 1 with the loader's message on err when it refuses
// the file. gamePath is a game path (relative to the game folder root).
int DumpSpriteFormat(const char* gamePath, std::FILE* out, std::FILE* err);
