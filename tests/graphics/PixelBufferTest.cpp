/*
 * Tests for PixelBuffer, a grid of 16-bit pixels whose rows can be longer in memory than the
 * picture is wide. Numbered gives the pixels distinct values and marks the spare words at the end
 * of each row. A test then runs a fill or copy, reads pixels back with At and checks the spare
 * words with PaddingIntact. These helpers lock the buffer themselves, so they are called with no
 * lock held and on a buffer that is not lost. The last test checks the padding of two DDSurface
 * objects after their drawing calls.
 */
#include "graphics/PixelBuffer.h"
#include "core/Constants.h"
#include "graphics/DDSurface.h"
#include "graphics/GraphicsTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Far above the values the fixtures put into pixels (at most 12 * 31 + 6 * 977 = 6234), so a
// fixture pixel that strays into the padding shows.
constexpr uint16_t PADDING = 0xBEEF;

// Numbers every pixel (1 + index) and fills the padding words with PADDING.
std::unique_ptr<PixelBuffer> Numbered(int w, int h)
{
    std::unique_ptr<PixelBuffer> buffer = PixelBuffer::Create(w, h);
    int pitch = 0;
    uint16_t* px = buffer->Lock(pitch);
    // The pitch counts pixels, not bytes. With w 5 the pitch is 8, so pixel (2, 1) sits at index
    // 10 and holds 1 + 5 + 2 = 8.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < pitch; ++x)
            px[y * pitch + x] = x < w ? static_cast<uint16_t>(1 + y * w + x) : PADDING;
    buffer->Unlock();
    return buffer;
}

uint16_t At(const PixelBuffer& buffer, int x, int y)
{
    int pitch = 0;
    const uint16_t* px = buffer.Lock(pitch);
    const uint16_t value = px[y * pitch + x];
    buffer.Unlock();
    return value;
}

// Looks at the words from the width up to the pitch, so a buffer as wide as its pitch passes with
// nothing checked. The padding must have been set to PADDING beforehand.
bool PaddingIntact(const PixelBuffer& buffer)
{
    int pitch = 0;
    const uint16_t* px = buffer.Lock(pitch);
    bool intact = true;
    for (int y = 0; y < buffer.Height(); ++y)
        for (int x = buffer.Width(); x < pitch; ++x)
            intact = intact && px[y * pitch + x] == PADDING;
    buffer.Unlock();
    return intact;
}

TEST(PixelBufferTest, RowsArePaddedSoThePitchOfMostWidthsExceedsTheWidth)
{
    const struct
    {
        int width, pitch;
    } cases[] = {{1, 8}, {7, 8}, {8, 8}, {9, 16}, {13, 16}, {640, 640}};
    // The pitch is the width rounded up to a multiple of 8: 9 becomes 16, while 8 and 640 stay.
    for (const auto& c : cases)
    {
        const auto buffer = PixelBuffer::Create(c.width, 3);
        ASSERT_TRUE(buffer) << c.width;
        EXPECT_EQ(buffer->Pitch(), c.pitch) << c.width;
        EXPECT_EQ(At(*buffer, c.width - 1, 2), 0) << c.width;
    }
    // Zero or negative sides and sides of 16385 give no buffer.
    for (const auto& [w, h] : {std::pair{0, 4}, {4, 0}, {-1, 4}, {16385, 1}, {1, 16385}})
        EXPECT_FALSE(PixelBuffer::Create(w, h)) << w << "x" << h;
}

TEST(PixelBufferTest, FillTakesThePartInsideTheBuffer)
{
    auto buffer = Numbered(5, 4);
    // Asks for columns -2 to 2 and rows 2 to 10. Columns 0 to 2 of rows 2 and 3 exist, and the
    // call still counts as a success.
    EXPECT_EQ(buffer->Fill(-2, 2, 5, 9, 7), PIXEL_OK);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(At(*buffer, x, y), (y >= 2 && x < 3) ? 7 : 1 + y * 5 + x) << x << "," << y;
    EXPECT_TRUE(PaddingIntact(*buffer));
}

TEST(PixelBufferTest, CopiesTakeTheirRectanglesOnlyInsideBothBuffers)
{
    auto src = Numbered(5, 5);
    struct Case
    {
        int dx, dy, sx, sy, w, h;
        PixelResult expected;
    };
    // Unlike Fill, a copy is not cut to fit: columns 3 to 5 in a width of 5 make it fail as a
    // whole, on either side. Negative sizes fail too.
    const Case cases[] = {
        {0, 0, 0, 0, 5, 5, PIXEL_OK},      {2, 2, 0, 0, 3, 3, PIXEL_OK},
        {3, 0, 0, 0, 3, 1, PIXEL_FAILED},  {0, 0, 3, 0, 3, 1, PIXEL_FAILED},
        {-1, 0, 0, 0, 2, 2, PIXEL_FAILED}, {0, 0, 0, -1, 2, 2, PIXEL_FAILED},
        {0, 0, 0, 0, -1, 2, PIXEL_FAILED}, {0, 0, 0, 0, 0x7FFFFFFF, 1, PIXEL_FAILED},
    };
    for (const Case& c : cases)
    {
        auto dest = Numbered(5, 5);
        EXPECT_EQ(dest->Copy(c.dx, c.dy, *src, c.sx, c.sy, c.w, c.h), c.expected) << c.dx << "," << c.sx;
        EXPECT_EQ(dest->CopyKeyed(c.dx, c.dy, *src, c.sx, c.sy, c.w, c.h, 3), c.expected);
        EXPECT_EQ(dest->CopyMirrored(c.dx, c.dy, *src, c.sx, c.sy, c.w, c.h, false, 0), c.expected);
        EXPECT_TRUE(PaddingIntact(*dest));
    }
}

TEST(PixelBufferTest, KeyedMirroredAndStretchedCopies)
{
    auto src = Numbered(4, 2); // 1 2 3 4 / 5 6 7 8
    // Starts out as zeros, so a 0 after the copy means that the key pixel was left out.
    auto keyed = PixelBuffer::Create(4, 2);
    ASSERT_EQ(keyed->CopyKeyed(0, 0, *src, 0, 0, 4, 2, 3), PIXEL_OK);
    EXPECT_EQ(At(*keyed, 2, 0), 0);
    EXPECT_EQ(At(*keyed, 3, 0), 4);

    auto mirrored = PixelBuffer::Create(4, 2);
    // The source box holds 2 3 4 / 6 7 8. Mirrored it is 4 3 2 / 8 7 6, and 7 is the key, so the 0
    // stays there.
    ASSERT_EQ(mirrored->CopyMirrored(0, 0, *src, 1, 0, 3, 2, true, 7), PIXEL_OK);
    const uint16_t expected[2][3] = {{4, 3, 2}, {8, 0, 6}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(At(*mirrored, x, y), expected[y][x]) << x << "," << y;

    // Up by two repeats each pixel; down by two keeps the pixel under each centre (the second of each pair).
    auto up = PixelBuffer::Create(8, 4);
    // Pixel (5, 3) takes column 11 * 4 / 16 = 2 and row 7 * 2 / 8 = 1, which holds 7.
    ASSERT_EQ(up->CopyStretched(0, 0, 8, 4, *src, 0, 0, 4, 2), PIXEL_OK);
    EXPECT_EQ(At(*up, 5, 3), 7);
    auto down = PixelBuffer::Create(2, 1);
    ASSERT_EQ(down->CopyStretched(0, 0, 2, 1, *src, 0, 0, 4, 2), PIXEL_OK);
    EXPECT_EQ(At(*down, 0, 0), 6);
    EXPECT_EQ(At(*down, 1, 0), 8);
}

TEST(PixelBufferTest, OverlappingCopyWithinOneBuffer)
{
    auto buffer = Numbered(6, 6);
    std::vector<uint16_t> before;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            before.push_back(At(*buffer, x, y));
    // Rows 2 and 3 are both read and written, so a plain copy from the top down would pick up rows
    // it had already replaced.
    ASSERT_EQ(buffer->Copy(1, 2, *buffer, 0, 0, 5, 4), PIXEL_OK);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(At(*buffer, x + 1, y + 2), before[static_cast<size_t>(y * 6 + x)]) << x << "," << y;
}

// Rows without padding are copied as one block; the rows around them and a copy within one buffer are not.
TEST(PixelBufferTest, CopyOfWholeUnpaddedRows)
{
    auto src = Numbered(16, 6), dest = Numbered(16, 5);
    // Width 16 equals the pitch. Rows 1 to 3 take source rows 2 to 4; rows 0 and 4 must keep their
    // own numbers.
    ASSERT_EQ(dest->Copy(0, 1, *src, 0, 2, 16, 3), PIXEL_OK);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(At(*dest, x, y), y >= 1 && y <= 3 ? 1 + (y + 1) * 16 + x : 1 + y * 16 + x)
                << x << "," << y;

    auto buffer = Numbered(8, 6);
    ASSERT_EQ(buffer->Copy(0, 2, *buffer, 0, 0, 8, 4), PIXEL_OK);
    for (int y = 2; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(At(*buffer, x, y), 1 + (y - 2) * 8 + x) << x << "," << y;
}

TEST(PixelBufferTest, LostBufferTakesNothingUntilRestored)
{
    auto src = Numbered(3, 3);
    auto screen = PixelBuffer::Create(3, 3);
    screen->MarkLost();
    int pitch = 0;
    EXPECT_EQ(screen->Lock(pitch), nullptr);
    EXPECT_EQ(screen->Copy(0, 0, *src, 0, 0, 3, 3), PIXEL_LOST);
    EXPECT_EQ(screen->Fill(0, 0, 3, 3, 1), PIXEL_LOST);
    EXPECT_EQ(screen->Restore(), PIXEL_OK);
    EXPECT_EQ(screen->Copy(0, 0, *src, 0, 0, 3, 3), PIXEL_OK);
    EXPECT_EQ(At(*screen, 2, 2), 9);
}

TEST(PixelBufferTest, LockedBufferRefusesCopies)
{
    auto src = Numbered(3, 3);
    auto dest = PixelBuffer::Create(3, 3);
    int pitch = 0;
    ASSERT_NE(dest->Lock(pitch), nullptr);
    // An open lock makes the copy fail; the same call works once Unlock has run.
    EXPECT_EQ(dest->Copy(0, 0, *src, 0, 0, 3, 3), PIXEL_FAILED);
    dest->Unlock();
    EXPECT_EQ(dest->Copy(0, 0, *src, 0, 0, 3, 3), PIXEL_OK);
}

// Odd sizes everywhere: a draw that walked the rows by the width instead of the pitch would touch the
// padding.
TEST_F(GraphicsTest, DrawsOnOddWidthsLeaveThePaddingAlone)
{
    DDSurface dest, src;
    dest.Create(DrawDevice::Get(), 13, 7);
    src.Create(DrawDevice::Get(), 11, 5);
    for (DDSurface* s : {&dest, &src})
    {
        int pitch = 0;
        uint16_t* px = s->Buffer()->Lock(pitch);
        for (int y = 0; y < s->Height(); ++y)
            for (int x = 0; x < pitch; ++x)
                px[y * pitch + x] = x < s->Width() ? static_cast<uint16_t>(x * 31 + y * 977) : PADDING;
        s->Buffer()->Unlock();
    }
    std::unique_ptr<uint8_t[]> mask(new uint8_t[55]);
    for (int i = 0; i < 55; ++i)
        mask[i] = static_cast<uint8_t>(i % 64);
    src.SetMask(std::move(mask));
    const Color key(8, 4, 8);
    // Several draws run over an edge: from x 5 the 11 columns would end at 16 in a width of 13,
    // and y -1 starts above the top. The drawn pixels are not compared, just the padding.
    dest.Blit(src, 0, 0, 11, 5, 3, 3, 1, key, 1, 0.7f);
    dest.BlitAdditive(src, 0, 0, 11, 5, -2, 4, 1, key, 0, 1.0f);
    dest.BlitTinted(src, 0, 0, 11, 5, 5, -1, 1, key, COLOR_RED);
    dest.BlitMirrored(src, 0, 0, 11, 5, 6, 2, 1, key, 1, 0.3f, 0);
    dest.BlitScaled(src, 0, 0, 11, 5, 1, 1, 17, 9, 0, key, 0, 1.0f);
    dest.BlitRotated(src, 0, 0, 11, 5, 4, 4, 0, key, 0, 1.0f);
    dest.FillRect(-5, 5, 100, 100, COLOR_GREEN);
    EXPECT_TRUE(PaddingIntact(*dest.Buffer()));
    EXPECT_TRUE(PaddingIntact(*src.Buffer()));
}
} // namespace
