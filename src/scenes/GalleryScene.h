#pragma once

#include "assets/SpriteCollection.h"
#include "playerdata/ProfileRecords.h"
#include "scenes/MenuScene.h"

#include <cstdint>

class Font;

// The current player's records of both modes in digit pictures, his name and up to five stars for what he
// has reached; BACK returns to the main menu at once.
class GalleryScene : public MenuScene
{
public:
    static constexpr int32_t BACK_ID = 0x10001;
    static constexpr int32_t MAX_DIGITS = 10;

    int Enter() override;
    int Leave() override;
    // The scene's frame steps; the form's steps of the same names stay beside them.
    using Form::Render;
    using Form::Update;
    int Update(float step, int paused) override;
    int Render() override;
    int OnEvent(int32_t controlId, int code, int px, int py) override;
    void DescribeState(StateFields& fields) const override;

    // One star each for a combo above 16, a chain above 100, a game under 1700 s, more than 100 coins and
    // more than 50 bombs, over both modes.
    static int32_t CountStars(const ProfileRecords& records);
    // The digit pictures of a value, units first; a value below 1 is the one digit 0. Returns their count.
    static int32_t Digits(int32_t value, int32_t (&digits)[MAX_DIGITS]);
    // The whole seconds of a best time, kept inside what an int32 holds: a damaged file's time may be huge,
    // infinite or no number at all (0 then).
    static int32_t WholeSeconds(float time);

    ProfileRecords records;

private:
    void DrawNumber(int32_t value, const SpriteAnim* place) const;
    void DrawDash(const SpriteAnim* place) const;
    void DrawRecords(const char* layoutName, const ModeRecords& mode) const;
    void DrawNameAndStars() const;
    // The top-left corner of an anim's bounds now; 0 when it has none.
    int Corner(const SpriteAnim* anim, Vector2& corner) const;

    LayoutRef<SpriteCollection> gallery;
    LayoutRef<SpriteCollection> cursorSprites;
    const Font* font = nullptr;
    const Sprite* background = nullptr;
    const Sprite* numberFont = nullptr;
    const Sprite* cursor = nullptr;
};
