#pragma once

#include <cstdint>

// How the play rules learn the length of an animation in the puzzle sprites: the removal and appear
// animations of the blocks, the effects and the character. The scene answers from its sprite collection;
// tests answer from a table.
class PlaySprites
{
public:
    virtual ~PlaySprites();
    // Seconds that animation `index` of item `item` in sprite `sprite` lasts; false when the sprite, the item
    // or the animation does not exist.
    virtual bool AnimationDuration(const char* sprite, const char* item, int32_t index,
                                   float& seconds) const = 0;
};
