/*
 * Binds the puzzle to its sprite lookup, audio and records, held by reference, and provides
 * helpers for its other operations: sounds gated by soundOn, cell positions in pixels and
 * animation lengths.
 */
#include "play/Puzzle.h"

Puzzle::Puzzle(const PlaySprites& spriteLookup, PlayAudio& audioOut, PlayRecords& recordsOut)
    : sprites(spriteLookup), audio(audioOut), records(recordsOut)
{
}

void Puzzle::Play(int32_t sound)
{
    if (soundOn)
        audio.PlaySound(sound);
}

// In floats: a character read from a continue file may stand anywhere.
Vector2 Puzzle::CellPixel(int32_t column, int32_t row) const
{
    return Vector2(boardOrigin.x + static_cast<float>(CELL_SIZE) * static_cast<float>(column),
                   boardOrigin.y + static_cast<float>(CELL_SIZE) * static_cast<float>(row));
}

float Puzzle::Duration(const char* sprite, const char* item, int32_t index) const
{
    float seconds = 0.0f;
    // A missing animation counts as 0 seconds.
    return sprites.AnimationDuration(sprite, item, index, seconds) ? seconds : 0.0f;
}
