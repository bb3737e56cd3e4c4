#pragma once

#include "app/Scene.h"
#include "assets/SpriteCollection.h"
#include "core/Rect.h"
#include "graphics/Surface.h"

#include <cstdint>

class GameSharedData;

// The credits roll up through a window over a picture, fading in at the window's bottom and out at its
// top, and start again from below when they have passed. A click or Return leaves them.
class CreditsScene : public Scene
{
public:
    static constexpr int32_t FADE_ROWS = 50;
    static constexpr int32_t PIXELS_PER_SECOND = 40;

    int Enter() override;
    int Leave() override;
    int Update(float step, int paused) override;
    int Render() override;
    void DescribeState(StateFields& fields) const override;

    // The credits text in its picture of the given width: each line centred, brown with a rim of the panel's
    // paper, headings red, on green that drawing skips. 0 (and no picture) when it cannot be made.
    static int RenderCredits(Surface& text, int32_t width);

    float elapsed = 0.0f;
    float scrollTime = 0.0f;
    int32_t textTop = 0;
    int32_t startTop = 0;
    Rect window;
    int hasWindow = 0;
    Surface text;

private:
    GameSharedData& Shared() const;
    int32_t WindowHeight() const { return hasWindow ? window.Height() : 0; }
    // Copies count rows of the text from row source to window row row, skipping what lies outside it.
    void DrawRows(int32_t source, int32_t count, int32_t row, int useAlpha, float alpha);

    SpriteCollection credits;
    const SpriteItem* background = nullptr;
};

// Far more than the credits will ever hold; a longer file would only make the text picture huge.
constexpr int32_t MAX_CREDIT_LINES = 1000;

// The lines of a credits file: 0x0A ends a line, 0x0D is dropped, text after the last line end is not a line.
Array<String> ReadCreditLines(const char* path);
