#pragma once

#include "app/InputState.h"
#include "assets/PictureCache.h"
#include "assets/Sprite.h"
#include "assets/SpriteAnim.h"
#include "core/Color.h"
#include "graphics/Gf2D.h"
#include "support/TempGameFolder.h"
#include "ui/Form.h"
#include "ui/Toolkit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// What a listener heard.
struct HeardEvent
{
    int32_t id = 0;
    int code = 0;
    int x = 0;
    int y = 0;
    bool operator==(const HeardEvent&) const = default;
};

void PrintTo(const HeardEvent& event, std::ostream* out);

// A root form that keeps every event its controls send it.
class RecordingForm : public Form
{
public:
    int OnEvent(int32_t controlId, int code, int px, int py) override;
    // The events of one control, in order.
    std::vector<HeardEvent> Of(int32_t controlId) const;
    // The codes of one control, in order.
    std::vector<int> CodesOf(int32_t controlId) const;

    std::vector<HeardEvent> heard;
};

// Glyph cells of the test fonts: every byte is a solid block this size, except the narrow caret bar.
constexpr int GLYPH_WIDTH = 8;
constexpr int GLYPH_HEIGHT = 10;
constexpr int CARET_WIDTH = 2;

// The test fonts' glyph colours by toolkit index.
const Color FONT_COLORS[Toolkit::FONT_COUNT] = {Color(255, 255, 255), Color(255, 0, 0), Color(128, 128, 128),
                                                Color(0, 0, 255)};

// A 640 x 480 back buffer, a game folder for pictures, a toolkit with four block fonts (and, when asked,
// default frames), and the frame's input, fed the way the window procedure feeds it.
class UiTest : public testing::Test
{
protected:
    void SetUp() override;

    // Updates the tree with the frame's input and ends the frame as the game does.
    void Frame(Form& root, float dt = 1.0f / 60.0f);
    void Move(int x, int y);
    void Down(int x, int y);
    void Up(int x, int y);
    void Type(int32_t code) { input.QueueTyped(code); }
    void Hold(int code, int held) { input.held[code] = held; }

    // A picture given row by row, 0xRRGGBB, black keyed out, shown at a position from time 0.
    std::unique_ptr<SpriteAnim> PixelsAnim(int w, int h, const std::vector<uint32_t>& rows, Vector2 at);
    // A solid picture file (its black pixels are keyed out) as a sprite item at a position.
    std::unique_ptr<SpriteItem> Block(int w, int h, Color color, Vector2 at = Vector2(0.0f, 0.0f));
    // A picture given row by row, 0xRRGGBB, black keyed out.
    std::unique_ptr<SpriteItem> Pixels(int w, int h, const std::vector<uint32_t>& rows,
                                       Vector2 at = Vector2(0.0f, 0.0f));
    // A sprite of these items, named 0, 1, 2, ... in order.
    std::unique_ptr<Sprite> SpriteOf(std::vector<std::unique_ptr<SpriteItem>> items);
    // A one-item sprite showing a solid block.
    std::unique_ptr<Sprite> BlockSprite(int w, int h, Color color, Vector2 at = Vector2(0.0f, 0.0f));

    uint16_t At(int x, int y) { return display.GetBackBuffer().GetPixel(x, y).ToRGB565(); }
    static uint16_t Rgb(Color color) { return color.ToRGB565(); }

    TempGameFolder folder;
    PictureCache cache;
    Gf2D display;
    InputState input;
    std::unique_ptr<Toolkit> toolkit;

private:
    int pictureCount = 0;
};
