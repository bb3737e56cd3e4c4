/*
 * Plain value types that hold a compiled layout as a tree: collections own sprites, which own
 * items, which own anims. An empty optional marks a slot with nothing in it that still keeps its
 * place in the list, so later indices do not shift.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A compiled layout, field for field what a sprite or collection file holds.
struct LayoutPicture
{
    std::string path; // game path of the picture file
    uint32_t key = 0; // 0x00RRGGBB
    bool useKey = false;
    bool hasRect = false;
    int32_t left = 0, top = 0, right = 0, bottom = 0; // inclusive
};

struct LayoutPoint
{
    float x = 0;
    float y = 0;
};

// Pictures, positions and alphas are separate tracks, with values and times in parallel vectors.
// Nothing here ties their lengths together.
struct LayoutAnim
{
    std::string name;
    std::vector<std::optional<LayoutPicture>> pictures;
    std::vector<float> pictureTimes;
    std::vector<std::optional<LayoutPoint>> positions;
    std::vector<float> positionTimes;
    std::vector<std::optional<float>> alphas;
    std::vector<float> alphaTimes;
    bool loopPictures = false;
    bool loopPositions = false;
    bool interpolatePositions = false;
    bool loopAlphas = false;
    bool interpolateAlphas = false;
};

struct LayoutItem
{
    std::string name;
    std::vector<std::optional<LayoutAnim>> anims;
};

struct LayoutSprite
{
    std::string name;
    std::vector<LayoutItem> items;
};

struct LayoutCollection
{
    std::vector<std::optional<LayoutSprite>> sprites;
};
