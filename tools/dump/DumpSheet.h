#pragma once

#include "graphics/Gf2D.h"

#include <cstdio>
#include <memory>
#include <vector>

// A contact sheet of a sprite file or collection: every item of every sprite drawn as the game draws it, at
// four times through its animation (once when it does not move), then each of its anims alone at the start
// and half way, over a checkerboard, labelled with sprite and item names (and anim numbers) in the game's
// own glyph strip font (DATA\FONT.BMP, when the game folder has it).
// Items that only give layout points show a marker at each point. gamePath is relative to the game folder.
// A long sheet comes as several pages. Returns none, with the loader's message on err, when the file is
// refused.
std::vector<std::unique_ptr<Gf2D>> DrawContactSheet(const char* gamePath, std::FILE* err);
