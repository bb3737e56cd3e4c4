/*
 * Evaluates three independent tracks, for picture, position and alpha, at a given time. Each track
 * pairs a list of values with a list of key times by index; KeyIndex picks the key, and TrackValue
 * adds interpolation for positions and alphas. Draw, GetBounds and HitTest need both a picture and
 * a position and do nothing without them, while alpha is optional. The picture cache is handed
 * down to the pictures whichever comes first, the cache or the pictures.
 */
#include "assets/SpriteAnim.h"

#include "assets/RecordReader.h"
#include "graphics/GC.h"
#include "graphics/Gf2D.h"
#include "graphics/Surface.h"

#include <algorithm>
#include <cmath>

namespace
{

// The key that applies at time t: the last one whose time is not after t, -1 before the first. A looping
// track wraps t into its length first (t is changed in place, since interpolation works on the wrapped time).
int32_t KeyIndex(const Array<float>& times, int loop, float& t)
{
    const int32_t n = times.Count();
    if (n == 0)
        return -1;
    const float length = times[n - 1];
    // The last key time is the loop length. With times 0, 1, 2 a time of 5 wraps to 1 and gives
    // key 1, and a time of 2 wraps to 0, so the last key marks the end and is not reached. A
    // length of 0 is left out, as it would divide by zero. Truncation keeps the sign, so a
    // negative time stays negative.
    if (loop && length != 0.0f)
        t = t - length * std::trunc(t / length);
    int32_t i = 0;
    // The scan stops at the first later key, so it relies on times in rising order. Of several
    // keys with the same time the last one wins.
    while (i < n && !(times[i] > t))
        ++i;
    return i - 1;
}

// A value track (positions or alphas). A file may hold fewer values than times or the other way round; only
// keys present in both count.
template <typename T>
int TrackValue(const Array<std::optional<T>>& values, const Array<float>& times, int loop, int interpolate,
               float time, T& out)
{
    float t = time;
    const int32_t k = KeyIndex(times, loop, t);
    // On 0 the caller's out value is left untouched.
    if (k < 0 || k >= values.Count() || !values[k])
        return 0;
    const T& from = *values[k];
    if (!interpolate)
    {
        out = from;
        return 1;
    }
    const int32_t n = std::min(values.Count(), times.Count());
    const int32_t next = k < n - 1 ? k + 1 : (loop ? 0 : k);
    // With an empty neighbour there is nothing to blend towards, so the current value holds.
    if (!values[next])
    {
        out = from;
        return 1;
    }
    const float t0 = times[k];
    const float dt = times[next] - t0;
    // With keys 10 at time 0 and 20 at time 2, time 0.5 gives 10 + 0.25 * 10 = 12.5. The
    // difference is 0 when next is the same key, as after the last key of a track that does not
    // loop, and the value then holds.
    out = dt != 0.0f ? from + ((t - t0) / dt) * (*values[next] - from) : from;
    return 1;
}

bool ReadTimes(RecordReader& reader, Array<float>& times)
{
    int32_t count = 0;
    if (!reader.ReadCount(count, 4))
        return false;
    for (int32_t i = 0; i < count; ++i)
    {
        float time = 0.0f;
        // An infinite or NaN time is refused here, since the key search and the wrapping compare
        // and divide by these values.
        if (!reader.ReadFloat(time))
            return false;
        times.Append(time);
    }
    return true;
}

float LastTime(const Array<float>& times)
{
    return times.Count() > 0 ? times[times.Count() - 1] : 0.0f;
}

} // namespace

int SpriteAnim::SetCache(PictureCache* pictureCache)
{
    if (cache != nullptr)
        return 1;
    if (pictureCache == nullptr)
        return 0;
    cache = pictureCache;
    for (const auto& picture : pictures)
        if (picture)
            picture->SetCache(cache);
    return 1;
}

const SpritePicture* SpriteAnim::PictureAt(float time) const
{
    float t = time;
    const int32_t k = KeyIndex(pictureTimes, loopPictures, t);
    // There can be more times than pictures; GetPicture turns such an index into null, just like
    // an empty entry.
    return k >= 0 ? GetPicture(k) : nullptr;
}

int SpriteAnim::PositionAt(float time, Vector2& position) const
{
    return TrackValue(positions, positionTimes, loopPositions, interpolatePositions, time, position);
}

int SpriteAnim::AlphaAt(float time, float& alpha) const
{
    return TrackValue(alphas, alphaTimes, loopAlphas, interpolateAlphas, time, alpha);
}

void SpriteAnim::Draw(Gf2D& display, const Vector2& base, float time) const
{
    const SpritePicture* picture = PictureAt(time);
    if (picture == nullptr)
        return;
    float alpha = 1.0f;
    // Without an alpha value the flag is 0 and alpha keeps its 1.0; both are passed on to the
    // picture.
    const int useAlpha = AlphaAt(time, alpha);
    Vector2 p;
    if (!PositionAt(time, p))
        return;
    // A mirrored back buffer flips the layout too: the offset runs leftwards from the base, picture width
    // included.
    const GC* gc = display.GetBackBuffer().GetGC();
    // With base 100, offset 10 and width 30 the picture starts at 110 normally and at 60 when
    // mirrored.
    const float x =
        gc != nullptr && gc->mirrored ? base.x - static_cast<float>(picture->Width()) - p.x : base.x + p.x;
    picture->Draw(display, Vector2(x, base.y + p.y), useAlpha, alpha);
}

int SpriteAnim::GetBounds(Rect& rect, float time) const
{
    Vector2 p;
    if (!PositionAt(time, p))
        return 0;
    const SpritePicture* picture = PictureAt(time);
    if (picture == nullptr)
        return 0;
    rect.left = SpritePicture::Round(p.x);
    rect.top = SpritePicture::Round(p.y);
    // Right and bottom are the last column and row inside the picture: left 10 and width 32 give
    // right 41.
    rect.right = rect.left + picture->Width() - 1;
    rect.bottom = rect.top + picture->Height() - 1;
    return 1;
}

int SpriteAnim::HitTest(const Point& point, const Vector2& base, float time, int mode) const
{
    Vector2 p;
    if (!PositionAt(time, p))
        return 0;
    const SpritePicture* picture = PictureAt(time);
    if (picture == nullptr)
        return 0;
    const Vector2 mouse(static_cast<float>(point.x), static_cast<float>(point.y));
    // The point is made relative to the picture's top left corner: point 120 with base 100 and
    // offset 5 tests column 15.
    return picture->HitTest(mouse - (p + base), mode);
}

float SpriteAnim::Duration() const
{
    // Each track counts with its last stored key, and an empty track counts as 0. Looping is not
    // considered, so this is the length of one pass.
    return std::max({LastTime(pictureTimes), LastTime(positionTimes), LastTime(alphaTimes)});
}

const SpritePicture* SpriteAnim::GetPicture(int32_t index) const
{
    return index >= 0 && index < PictureCount() ? pictures[index].get() : nullptr;
}

void SpriteAnim::AddPicture(std::unique_ptr<SpritePicture> picture)
{
    if (picture)
        picture->SetCache(cache);
    // A null picture is stored too, because the index has to match the entry in pictureTimes.
    pictures.push_back(std::move(picture));
}

// Empties the tracks and flags but keeps the cache, so that pictures read afterwards still receive
// it.
void SpriteAnim::Clear()
{
    name.Clear();
    pictures.clear();
    pictureTimes.Clear();
    positions.Clear();
    positionTimes.Clear();
    alphas.Clear();
    alphaTimes.Clear();
    loopPictures = 0;
    loopPositions = 0;
    interpolatePositions = 0;
    loopAlphas = 0;
    interpolateAlphas = 0;
}

// Reads name, pictures, positions and alphas, each list followed by its times, then the flags. A
// failure returns 0 at once and leaves what was read so far in place, so the caller should drop
// the anim or clear it.
int SpriteAnim::ReadFromStream(RecordReader& reader)
{
    Clear();
    if (!reader.ReadString(name))
        return 0;

    const bool picturesRead = reader.ReadFlaggedList([this] { pictures.push_back(nullptr); },
                                                     [this, &reader]
                                                     {
                                                         auto picture = std::make_unique<SpritePicture>();
                                                         // The cache is set before the picture reads its
                                                         // record, so it is already there during the read.
                                                         picture->SetCache(cache);
                                                         if (!picture->ReadFromStream(reader))
                                                             return false;
                                                         pictures.push_back(std::move(picture));
                                                         return true;
                                                     });
    if (!picturesRead || !ReadTimes(reader, pictureTimes))
        return 0;

    const bool positionsRead =
        reader.ReadFlaggedList([this] { positions.Append(std::nullopt); },
                               [this, &reader]
                               {
                                   Vector2 position;
                                   if (!reader.ReadFloat(position.x) || !reader.ReadFloat(position.y))
                                       return false;
                                   positions.Append(position);
                                   return true;
                               });
    if (!positionsRead || !ReadTimes(reader, positionTimes))
        return 0;

    const bool alphasRead = reader.ReadFlaggedList([this] { alphas.Append(std::nullopt); },
                                                   [this, &reader]
                                                   {
                                                       float alpha = 0.0f;
                                                       if (!reader.ReadFloat(alpha))
                                                           return false;
                                                       alphas.Append(alpha);
                                                       return true;
                                                   });
    if (!alphasRead)
        return 0;
    if (!ReadTimes(reader, alphaTimes))
        return 0;

    // Clear set the flags to 0, so a file that ends before them loads with looping and
    // interpolation off.
    reader.ReadInt(loopPictures);
    reader.ReadInt(loopPositions);
    reader.ReadInt(interpolatePositions);
    reader.ReadInt(loopAlphas);
    reader.ReadInt(interpolateAlphas);
    return 1;
}
