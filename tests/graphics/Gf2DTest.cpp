/*
 * Exercises Gf2D through a ready 640x480 display, checking return values, clip edges and origin
 * directly and judging drawing by the pixels it leaves. Draws and fills land in the back buffer,
 * shifted by the origin and cut by the clip, and reach the primary surface only through Present,
 * so tests read whichever surface the step under test should have changed. Origin and clip form a
 * state that can be pushed and popped, and Present succeeds only when each push has been popped.
 */
#include "graphics/Gf2D.h"
#include "graphics/GraphicsTest.h"

#include <gtest/gtest.h>

namespace
{
// googletest builds a new fixture for each test, so origin, clip, state stack and pixels never
// carry over from one test to the next.
class Gf2DTest : public GraphicsTest
{
protected:
    // EXPECT is used because the ASSERT macros return from the enclosing function and don't
    // compile in a constructor.
    Gf2DTest() { EXPECT_EQ(display.Create(640, 480, 0), 1); }

    // Pixels are compared as RGB565, so pure red reads 0xF800, green 0x07E0 and blue 0x001F. An
    // untouched pixel is expected to read 0.
    uint16_t Back(int x, int y) { return display.GetBackBuffer().GetPixel(x, y).ToRGB565(); }
    uint16_t Screen(int x, int y) { return display.GetPrimary().GetPixel(x, y).ToRGB565(); }

    // A picture whose pixel in column x is 0x0100 + x, so the landed columns can be read back.
    void Columns(Surface& s, int w, int h)
    {
        s.Create(w, h);
        // Colours start at 0x0100, so even column 0 differs from the 0 of an undrawn pixel.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                s.GetDDSurface().SetPixel(x, y, Color::FromRGB565(static_cast<uint16_t>(0x0100 + x)));
    }

    Gf2D display;
};

TEST_F(Gf2DTest, TheDoubleSizeWindowStillDrawsAt640By480)
{
    Gf2D doubled;
    ASSERT_EQ(doubled.Create(1280, 960, 1), 1);
    EXPECT_EQ(doubled.GetBackBuffer().Width(), 640);
    EXPECT_EQ(doubled.GetBackBuffer().Height(), 480);
    ASSERT_NE(doubled.GetBackBuffer().GetGC(), nullptr);
    // Creating a second Gf2D must leave the first one's back buffer as it was.
    EXPECT_EQ(display.GetBackBuffer().Width(), 640);
}

TEST_F(Gf2DTest, CreateWithoutTheDrawingDeviceFailsAndLogs)
{
    DrawDevice::Release();
    Gf2D orphan;
    EXPECT_EQ(orphan.Create(640, 480, 0), 0);
    // The device comes back before the checks; orphan stays without buffers because its Create
    // already failed, and its Present still returns 1.
    DrawDevice::Create();
    EXPECT_EQ(orphan.GetBackBuffer().GetDDSurface().Buffer(), nullptr);
    EXPECT_NE(LogText().find("\tError : Create back buffer failed at Gf2D::Create "), std::string::npos);
    EXPECT_EQ(orphan.Present(), 1);
}

TEST_F(Gf2DTest, DrawIsCutByTheClip)
{
    Surface picture;
    Columns(picture, 60, 4);
    display.SetClipLeft(20);
    // Width 50 from source column 10 at x = 10: columns 10..49 would land at 10..49, the clip keeps 20 on.
    EXPECT_EQ(display.DrawSurfacePart(&picture, 10, 0, 50, 4, 10, 0, 0, Color(), 0, 1.0f), 1);
    // Source column and target x both start at 10, so screen x equals the source column. The 50
    // columns end at x = 59, which leaves 60 black.
    EXPECT_EQ(Back(19, 0), 0);
    EXPECT_EQ(Back(20, 0), 0x0100 + 20);
    EXPECT_EQ(Back(59, 0), 0x0100 + 59);
    EXPECT_EQ(Back(60, 0), 0);
}

TEST_F(Gf2DTest, ClipIsRelativeToTheOriginAndEveryEdgeCuts)
{
    Surface picture;
    Columns(picture, 30, 30);
    display.Translate(Vector2(100.9f, 50.2f), 0);
    display.SetClip(5, 6, 20, 22);
    display.DrawSurface(&picture, 0, 0, 0, Color(), 0, 1.0f);
    // The origin is truncated: (100, 50). Drawn: origin-relative x 5..19, y 6..21.
    for (int x = 100; x < 130; ++x)
        for (int y = 50; y < 80; ++y)
        {
            // Right and bottom edges are exclusive: 100 + 20 makes 120 the first column cut, and
            // 50 + 22 makes 72 the first row cut.
            const bool inside = x >= 105 && x < 120 && y >= 56 && y < 72;
            EXPECT_EQ(Back(x, y), inside ? 0x0100 + x - 100 : 0) << x << "," << y;
        }
}

TEST_F(Gf2DTest, TranslateCanKeepTheClipWhereItIsOnTheScreen)
{
    display.SetClip(120, 70, NO_CLIP, 400);
    EXPECT_EQ(display.Translate(Vector2(100.0f, 50.0f), 1), Vector2(100.0f, 50.0f));
    // With flag 1 the origin's move is subtracted from each set edge: 120 - 100 = 20, 70 - 50 =
    // 20, 400 - 50 = 350. An unset edge stays NO_CLIP.
    EXPECT_EQ(display.GetClipLeft(), 20);
    EXPECT_EQ(display.GetClipTop(), 20);
    EXPECT_EQ(display.GetClipRight(), NO_CLIP);
    EXPECT_EQ(display.GetClipBottom(), 350);
    display.Translate(Vector2(1.0f, 1.0f), 0);
    EXPECT_EQ(display.GetOrigin(), Vector2(101.0f, 51.0f));
    // With flag 0 the stored edge stays 20, so on the screen the clip moves along with the origin.
    EXPECT_EQ(display.GetClipLeft(), 20);
}

TEST_F(Gf2DTest, IntersectingNarrowsTheClip)
{
    // Member pointers let one loop cover all four edges; each case applies two values in turn and
    // reads the edge back.
    struct Case
    {
        const char* name;
        void (Gf2D::*intersect)(int);
        int (Gf2D::*edge)() const;
        int first, second, expected;
    };
    // Right and bottom keep the smaller value, left and top the larger, so -60000 wins over
    // -65534. NO_CLIP must never replace a set edge.
    const Case cases[] = {
        {"right on unset, then wider", &Gf2D::IntersectClipRight, &Gf2D::GetClipRight, 300, 400, 300},
        {"right, then narrower", &Gf2D::IntersectClipRight, &Gf2D::GetClipRight, 300, 250, 250},
        {"right ignores unset values", &Gf2D::IntersectClipRight, &Gf2D::GetClipRight, 300, NO_CLIP, 300},
        {"bottom on unset, then wider", &Gf2D::IntersectClipBottom, &Gf2D::GetClipBottom, 200, 300, 200},
        {"left on unset, then further left", &Gf2D::IntersectClipLeft, &Gf2D::GetClipLeft, 30, 10, 30},
        {"left, then further right", &Gf2D::IntersectClipLeft, &Gf2D::GetClipLeft, 30, 40, 40},
        {"top ignores unset values", &Gf2D::IntersectClipTop, &Gf2D::GetClipTop, 5, NO_CLIP, 5},
        {"negative edges are edges", &Gf2D::IntersectClipTop, &Gf2D::GetClipTop, -70000 + 10000, -65534,
         -60000},
    };
    for (const Case& c : cases)
    {
        // No Create is needed, since the clip is kept apart from the buffers.
        Gf2D fresh;
        (fresh.*c.intersect)(c.first);
        (fresh.*c.intersect)(c.second);
        EXPECT_EQ((fresh.*c.edge)(), c.expected) << c.name;
    }
}

TEST_F(Gf2DTest, FillRectIsCutByTheScreenAndTheClip)
{
    // Spans x -10..19, so columns 0..19 of rows 0 and 1 turn red.
    EXPECT_EQ(display.FillRect(-10, 0, 30, 2, Color(255, 0, 0)), 1);
    EXPECT_EQ(Back(0, 0), 0xF800);
    EXPECT_EQ(Back(19, 1), 0xF800);
    EXPECT_EQ(Back(20, 0), 0);
    EXPECT_EQ(Back(0, 2), 0);

    display.SetClip(NO_CLIP, NO_CLIP, 105, NO_CLIP);
    display.FillRect(100, 100, 10, 1, Color(0, 0, 255));
    EXPECT_EQ(Back(104, 100), 0x001F);
    EXPECT_EQ(Back(105, 100), 0);

    display.SetClip(NO_CLIP, NO_CLIP, NO_CLIP, NO_CLIP);
    display.FillRect(630, 470, 100, 100, Color(0, 255, 0));
    EXPECT_EQ(Back(639, 479), 0x07E0);
    // Both fills lie wholly off the screen, one starting just past column 639 and one ending at
    // -16, so the red at (0, 0) must survive.
    display.FillRect(640, 0, 5, 5, Color(255, 255, 255));
    display.FillRect(-20, -20, 5, 5, Color(255, 255, 255));
    EXPECT_EQ(Back(0, 0), 0xF800);

    // Clear ignores the origin: with it at x = 600, pixel (0, 0) still turns blue.
    display.Translate(Vector2(600.0f, 0.0f), 0);
    display.Clear(Color(0, 0, 255));
    EXPECT_EQ(Back(0, 0), 0x001F);
}

TEST_F(Gf2DTest, PushAndPopRestoreOriginAndClip)
{
    display.Translate(Vector2(3.0f, 4.0f), 0);
    display.SetClip(1, 2, 3, 4);
    display.PushState();
    display.Translate(Vector2(10.0f, 10.0f), 1);
    display.SetClipRight(99);
    EXPECT_EQ(display.PopState(), 1);
    EXPECT_EQ(display.GetOrigin(), Vector2(3.0f, 4.0f));
    EXPECT_EQ(display.GetClipLeft(), 1);
    EXPECT_EQ(display.GetClipRight(), 3);
    // The single push is already used up, so this pop returns 0 and must leave the origin alone.
    EXPECT_EQ(display.PopState(), 0);
    EXPECT_EQ(display.GetOrigin(), Vector2(3.0f, 4.0f));
}

TEST_F(Gf2DTest, PresentShowsTheFrame)
{
    display.FillRect(10, 20, 1, 1, Color(255, 0, 0));
    EXPECT_EQ(display.Present(), 1);
    EXPECT_EQ(Screen(10, 20), 0xF800);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Gf2DTest, UnbalancedStateStackKeepsTheFrameOffTheScreen)
{
    display.PushState();
    display.PushState();
    // Two pushes and one pop leave one state on the stack, enough for Present to refuse.
    display.PopState();
    display.FillRect(0, 0, 1, 1, Color(255, 0, 0));
    EXPECT_EQ(display.Present(), 0);
    EXPECT_EQ(Screen(0, 0), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, "Stack Is Not Empty Before Present");
    EXPECT_EQ(boxes[0].second, "Error");

    display.PopState();
    // The refused frame stays in the back buffer, so the red pixel shows without being drawn
    // again.
    EXPECT_EQ(display.Present(), 1);
    EXPECT_EQ(Screen(0, 0), 0xF800);
}

TEST_F(Gf2DTest, ALostScreenIsRestoredAndShowsTheNextFrame)
{
    display.GetPrimary().Buffer()->MarkLost();
    display.FillRect(0, 0, 1, 1, Color(0, 255, 0));
    EXPECT_EQ(display.Present(), 1);
    EXPECT_FALSE(display.GetPrimary().Buffer()->IsLost());
    // The first Present restores the lost surface; the pixel is checked only after this second
    // one, which copies the same back buffer.
    EXPECT_EQ(display.Present(), 1);
    EXPECT_EQ(Screen(0, 0), 0x07E0);
}

TEST_F(Gf2DTest, ReleaseKeepsOriginAndClipAndCreateWorksAgain)
{
    display.PushState();
    display.Translate(Vector2(5.0f, 5.0f), 0);
    display.SetClipLeft(7);
    EXPECT_EQ(display.Release(), 1);
    EXPECT_EQ(display.GetBackBuffer().Width(), 0);
    EXPECT_EQ(display.GetOrigin(), Vector2(5.0f, 5.0f));
    EXPECT_EQ(display.GetClipLeft(), 7);
    // Release empties the state stack, though it keeps origin and clip; a leftover push would make
    // the Present below fail.
    EXPECT_EQ(display.PopState(), 0);
    EXPECT_EQ(display.Create(320, 240, 0), 1);
    EXPECT_EQ(display.GetBackBuffer().Width(), 320);
    EXPECT_EQ(display.Present(), 1);
}

TEST_F(Gf2DTest, DrawsGoThroughTheRenderStateOfTheBackBuffer)
{
    Surface picture;
    Columns(picture, 4, 1);
    display.GetBackBuffer().GetGC()->mirrored = 1;
    display.DrawSurface(&picture, 0, 0, 0, Color(255, 255, 255), 0, 1.0f);
    // Mirroring reverses the four columns, so source column 3 (0x0103) lands at x = 0.
    EXPECT_EQ(Back(0, 0), 0x0103);
    EXPECT_EQ(Back(3, 0), 0x0100);
    // Drawing a null surface counts as success.
    EXPECT_EQ(display.DrawSurface(nullptr, 0, 0, 0, Color(), 0, 1.0f), 1);
}
} // namespace
