#pragma once

#include "LayoutModel.h"

#include <cstdint>
#include <vector>

// Serialises compiled layouts as sprite files (header "VORTANE_SPRITE") and collections
// (header "VORTANE_SPRITECOLLECTION"), version 1.
class LayoutWriter
{
public:
    void WriteSprite(const LayoutSprite& sprite, std::vector<uint8_t>& out) const;
    void WriteCollection(const LayoutCollection& collection, std::vector<uint8_t>& out) const;

private:
    void SpriteRecord(const LayoutSprite& sprite, std::vector<uint8_t>& out) const;
    void AnimRecord(const LayoutAnim& anim, std::vector<uint8_t>& out) const;
};
