#pragma once

#include "assets/SpritePicture.h"
#include "core/Array.h"
#include "core/Point.h"
#include "core/Rect.h"
#include "core/String.h"
#include "core/Vector2.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class Gf2D;
class PictureCache;
class RecordReader;

// One keyframed element of a sprite: which picture shows when, where it is relative to the position it is
// drawn at, and how opaque it is, each its own timed track. Empty entries of a track give no value.
class SpriteAnim
{
public:
    SpriteAnim() = default;
    SpriteAnim(const SpriteAnim&) = delete;
    SpriteAnim& operator=(const SpriteAnim&) = delete;

    int SetCache(PictureCache* pictureCache);

    const SpritePicture* PictureAt(float time) const;
    int PositionAt(float time, Vector2& position) const;
    int AlphaAt(float time, float& alpha) const;

    void Draw(Gf2D& display, const Vector2& base, float time) const;
    // The picture's rectangle at the rounded position, without the base position.
    int GetBounds(Rect& rect, float time) const;
    int HitTest(const Point& point, const Vector2& base, float time, int mode) const;
    // The latest key time of the three tracks.
    float Duration() const;

    int ReadFromStream(RecordReader& reader);
    void Clear();

    const String& Name() const { return name; }
    int32_t PictureCount() const { return static_cast<int32_t>(pictures.size()); }
    const SpritePicture* GetPicture(int32_t index) const;
    const Array<float>& PictureTimes() const { return pictureTimes; }
    const Array<std::optional<Vector2>>& Positions() const { return positions; }
    const Array<float>& PositionTimes() const { return positionTimes; }
    const Array<std::optional<float>>& Alphas() const { return alphas; }
    const Array<float>& AlphaTimes() const { return alphaTimes; }
    int LoopPictures() const { return loopPictures; }
    int LoopPositions() const { return loopPositions; }
    int InterpolatePositions() const { return interpolatePositions; }
    int LoopAlphas() const { return loopAlphas; }
    int InterpolateAlphas() const { return interpolateAlphas; }

    // Building an anim in memory (the asset builder, tests). A null picture is an empty entry.
    void SetName(const String& text) { name = text; }
    void AddPicture(std::unique_ptr<SpritePicture> picture);
    void AddPictureTime(float time) { pictureTimes.Append(time); }
    void AddPosition(const std::optional<Vector2>& position) { positions.Append(position); }
    void AddPositionTime(float time) { positionTimes.Append(time); }
    void AddAlpha(const std::optional<float>& alpha) { alphas.Append(alpha); }
    void AddAlphaTime(float time) { alphaTimes.Append(time); }
    void SetLoopPictures(int flag) { loopPictures = flag; }
    void SetLoopPositions(int flag) { loopPositions = flag; }
    void SetInterpolatePositions(int flag) { interpolatePositions = flag; }
    void SetLoopAlphas(int flag) { loopAlphas = flag; }
    void SetInterpolateAlphas(int flag) { interpolateAlphas = flag; }

private:
    String name;
    std::vector<std::unique_ptr<SpritePicture>> pictures;
    Array<float> pictureTimes;
    Array<std::optional<Vector2>> positions;
    Array<float> positionTimes;
    Array<std::optional<float>> alphas;
    Array<float> alphaTimes;
    int loopPictures = 0;
    int loopPositions = 0;
    int interpolatePositions = 0;
    int loopAlphas = 0;
    int interpolateAlphas = 0;
    PictureCache* cache = nullptr;
};
