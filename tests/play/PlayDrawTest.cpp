/*
 * Tests of what the play scene draws, checked by pixel colour. Each test sets a fixture's puzzle
 * to a known state, feeds it mouse input or time, renders into the back buffer and samples or
 * counts pixels there. This works because the fixture's pictures are plain colours at known
 * places. Where the drawing code also answers a question directly, such as whether the talk box is
 * shown, the answer is checked beside the pixels.
 */
#include "PlayLooksFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace LookAt;

int CellLeft(int32_t column)
{
    return ORIGIN_X + CELL_SIZE * column;
}

int CellTop(int32_t row)
{
    return ORIGIN_Y + CELL_SIZE * row;
}

// Where the mouse points into a cell's middle.
void MouseOver(PlayLooksFixture& f, int32_t column, int32_t row)
{
    // Move only records the event in the fixture's input; TakeInput hands it to the scene without
    // advancing time.
    f.Move(CellLeft(column) + CELL_SIZE / 2, CellTop(row) + CELL_SIZE / 2);
    f.scene.TakeInput(f.input);
}
} // namespace

// The character waits at (7, 2). The box hides when both the column and the row of the mouse are
// at most one away.
TEST(PlayDraw, TheTalkBoxHidesWhenTheMouseComesWithinOneCellOfTheCharacter)
{
    struct Case
    {
        int32_t column, row;
        bool shown;
    };
    // (6, 1) is one away each way and hides the box; (5, 2) is two columns off and (7, 4) two rows
    // off, so both show it.
    const Case cases[] = {
        {7, 2, false}, {6, 1, false}, {6, 3, false}, {7, 3, false}, {6, 2, false},
        {5, 2, true},  {7, 0, true},  {7, 4, true},  {4, 4, true},  {0, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("mouse over " + std::to_string(c.column) + ", " + std::to_string(c.row));
        // A new fixture for each case, so no mouse position or effect carries over.
        PlayLooksFixture f;
        f.PlayingAt(7, 2);
        MouseOver(f, c.column, c.row);
        EXPECT_EQ(f.scene.Drawing().TalkBoxShown(f.scene.Controls()), c.shown);
        f.Render();
        const int boxX = CellLeft(7) + TALK_X;
        const int boxY = CellTop(2) + TALK_Y;
        // The drawn pixels must agree with the answer above. More than zero is enough, since the
        // count covers part of the box.
        EXPECT_EQ(f.Count(LookColor::TALK_BOX, boxX, boxY, 30, 20) > 0, c.shown);
        if (c.shown)
        {
            // The number's point lies 4 pixels into the box; one pixel further is inside the first
            // digit.
            EXPECT_EQ(f.At(boxX + 4 + 1, boxY + 4 + 1), f.Of(LookColor::Digit(5))) << "five runs to go";
        }
    }

    // Only a waiting character talks.
    PlayLooksFixture arriving;
    arriving.PlayingAt(0, 2);
    // Overrides the waiting kind PlayingAt has set. The mouse at (5, 5) is far from the character,
    // so only its kind can hide the box.
    arriving.scene.GetPuzzle().SetUp([&](PuzzleSnapshot& s) { s.character.kind = CharacterArrivingLeft; });
    MouseOver(arriving, 5, 5);
    EXPECT_FALSE(arriving.scene.Drawing().TalkBoxShown(arriving.scene.Controls()));
}

// Below ten seconds, where the bar has no segment left, the seconds show big over a glowing bar.
TEST(PlayDraw, TheTimeBarFillsFromItsRightEndAndTheLastSecondsShowTheirNumber)
{
    // Can't be mixed up with a countdown of 0, which is a number to be shown.
    constexpr int32_t NONE = -1;
    struct Case
    {
        int32_t timeLeft, segments, countdown;
    };
    // The bar is full only at 99: 98 already loses a segment. 10 still has one and no number, 9
    // has none and shows its digit.
    const Case cases[] = {{99, 10, NONE}, {98, 9, NONE}, {50, 5, NONE}, {10, 1, NONE},
                          {9, 0, 9},      {1, 0, 1},     {0, 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("time " + std::to_string(c.timeLeft));
        PlayLooksFixture f;
        f.PlayingAt(0, 2);
        f.scene.GetPuzzle().SetUp([&](PuzzleSnapshot& s) { s.timeLeft = c.timeLeft; });
        EXPECT_EQ(f.scene.Drawing().TimeBarSegments(GATE_WIDTH), c.segments);
        f.Render();
        // The count over the whole bar and the count over its right end must both equal the filled
        // area, so no filled pixel lies further left.
        EXPECT_EQ(f.Count(LookColor::TIME_GATE, BAR_X, BAR_Y, 120, 8), c.segments * GATE_WIDTH * 8);
        // With 0 segments this is the bar's right end and the range counted below is empty, giving
        // 0.
        const int filledFrom = BAR_X + 120 - c.segments * GATE_WIDTH;
        EXPECT_EQ(f.Count(LookColor::TIME_GATE, filledFrom, BAR_Y, 120 - (filledFrom - BAR_X), 8),
                  c.segments * GATE_WIDTH * 8);
        // The glow is there completely, 20 by 10 pixels, or not at all.
        EXPECT_EQ(f.Count(LookColor::TIME_WARN, WARN_X, WARN_Y, 20, 10), c.countdown == NONE ? 0 : 20 * 10);
        if (c.countdown == NONE)
            EXPECT_EQ(f.Count(LookColor::Digit(1), COUNTDOWN_X, COUNTDOWN_Y, DIGIT_W, 10), 0);
        else
            EXPECT_EQ(f.At(COUNTDOWN_X + 1, COUNTDOWN_Y + 1), f.Of(LookColor::Digit(c.countdown)));
    }
    PlayLooksFixture f;
    f.scene.GetPuzzle().SetUp([&](PuzzleSnapshot& s) { s.timeLeft = 99; });
    EXPECT_EQ(f.scene.Drawing().TimeBarSegments(0), 120)
        << "a picture without width counts as one pixel wide";
}

// The count starts right of the box's times sign and runs rightwards, so that a second or third digit
// covers nothing; a box on either side shows it.
TEST(PlayDraw, TheTalkBoxCountStartsAtItsPointWithRoomForThreeDigits)
{
    // Both edges, as the box stands on a different side of the character at each.
    for (const int32_t column : {7, 0})
    {
        SCOPED_TRACE("column " + std::to_string(column));
        PlayLooksFixture f;
        f.PlayingAt(column, 2);
        // Digits 1, 2 and 3, so the digit at place n must have the colour of n + 1.
        f.scene.GetPuzzle().SetUp([&](PuzzleSnapshot& s) { s.goalsLeft = 123; });
        // At least three columns and three rows from either character, so the box stays visible.
        MouseOver(f, 3, 5);
        f.Render();
        // At the right edge the box is offset by TALK_X from the cell; at the left edge it starts
        // one cell further right.
        const int boxX = CellLeft(column) + (column == 7 ? TALK_X : CELL_SIZE);
        const int boxY = CellTop(2) + TALK_Y;
        for (int digit = 0; digit < 3; ++digit)
            EXPECT_EQ(f.At(boxX + 4 + digit * DIGIT_W + 1, boxY + 4 + 1), f.Of(LookColor::Digit(digit + 1)))
                << "digit " << digit;
    }
}

TEST(PlayDraw, TheCellHighlightMarksOnlyBlocksThatCanTurnWhilePressesTurnThem)
{
    struct Case
    {
        int32_t state;
        int32_t column;
        bool shown;
    };
    // Column 2: a THREEWAY; 3: a FOURWAY; 4: a Claimed THREEWAY; 5: a THREEWAY still turning; 6: a
    // THREEWAY still appearing; 7: a THREEWAY still falling into its place.
    const Case cases[] = {
        {StatePlaying, 2, true},  {StatePlaying, 3, false},  {StatePlaying, 4, false},
        {StatePlaying, 5, false}, {StatePlaying, 6, false},  {StatePlaying, 7, false},
        {StateRunning, 2, true},  {StateClearing, 2, true},  {StateClearing, 6, false},
        {StateIntro, 2, false},   {StatePaused, 2, false},   {StateLevelClear, 2, false},
        {StateResult, 2, false},  {StateGameOver, 2, false}, {StateRunning, 4, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("state " + std::to_string(c.state) + ", column " + std::to_string(c.column));
        PlayLooksFixture f;
        // The character and the entry stay in row 0, away from the blocks tested in row 3.
        f.PlayingAt(0, 0);
        f.Put(2, 3, THREEWAY, 0);
        f.Put(3, 3, FOURWAY, 0);
        f.Put(4, 3, THREEWAY, 0);
        // Put clears the cell, so marks and movement have to be set after it.
        f.scene.GetPuzzle().SetUp([&](PuzzleSnapshot& s) { s.board.At(4, 3).mark = MarkClaimed; });
        f.Put(5, 3, THREEWAY, 0);
        f.Put(6, 3, THREEWAY, 0);
        f.Put(7, 3, THREEWAY, 0);
        f.scene.GetPuzzle().SetUp(
            [&](PuzzleSnapshot& s)
            {
                s.board.At(5, 3).rotating = 1;
                s.board.At(5, 3).angle = 50.0f;
                s.board.At(6, 3).settled = 0;
                s.board.At(7, 3).offsetY = -20.0f;
                s.state = c.state;
            });
        f.Move(CellLeft(c.column) + 8, CellTop(3) + 8);
        // A step of zero seconds takes in the mouse while the turning, appearing and falling
        // blocks keep the values just set.
        f.scene.InputStep(0.0f, f.input);
        f.Render();
        // Only the presence of the colour counts, not how much of the highlight is visible.
        EXPECT_EQ(f.Count(LookColor::HIGHLIGHT, CellLeft(c.column), CellTop(3), CELL_SIZE, CELL_SIZE) > 0,
                  c.shown);
    }

    // The board's left and top edge lines are outside it.
    PlayLooksFixture f;
    f.PlayingAt(0, 0);
    f.Put(0, 0, THREEWAY, 0);
    // Exactly on the left edge line, which isn't part of column 0; one pixel further right is.
    f.Move(ORIGIN_X, ORIGIN_Y + 10);
    f.scene.InputStep(0.0f, f.input);
    int32_t column = 0;
    int32_t row = 0;
    EXPECT_FALSE(f.scene.Drawing().HighlightedCell(f.scene.Controls(), column, row));
    f.Move(ORIGIN_X + 1, ORIGIN_Y + 10);
    f.scene.InputStep(0.0f, f.input);
    EXPECT_TRUE(f.scene.Drawing().HighlightedCell(f.scene.Controls(), column, row));
}

TEST(PlayDraw, BlocksShowTheirTurnTheirAppearingAndTheirRemoval)
{
    PlayLooksFixture f;
    f.PlayingAt(0, 5);
    f.Put(1, 1, THREEWAY, 0);
    f.Put(2, 1, THREEWAY, 0);
    f.scene.GetPuzzle().SetUp(
        [&](PuzzleSnapshot& s)
        {
            s.board.At(2, 1).rotating = 1; // the quarter turn done, the picture still the old rotation's
            // With the angle at 0 while still turning, the picture must be drawn a quarter turn on
            // from the rotation the cell holds.
            s.board.At(2, 1).angle = 0.0f;
        });
    // An item on the block as well, to show that the overlay is still seen at its place.
    f.Put(3, 1, THREEWAY, 0, ItemBomb);
    f.scene.GetPuzzle().SetUp(
        [&](PuzzleSnapshot& s)
        {
            s.board.At(3, 1).settled = 0;
            // Blocks 4 and 5 are the TWOWAY blocks of the filled board with one field changed
            // each.
            s.board.At(4, 1).removed = 1;
            s.board.At(5, 1).kind = 9; // nothing to draw
        });
    f.Render();

    const int y = CellTop(1);
    // An unturned block: the picture's upper half has one colour and its lower half the other,
    // sampled near the edges.
    EXPECT_EQ(f.At(CellLeft(1) + 32, y + 3), f.Of(LookColor::BLOCK_TOP));
    EXPECT_EQ(f.At(CellLeft(1) + 32, y + 60), f.Of(LookColor::BLOCK_BOTTOM));
    // Turned clockwise: the top of the picture lies along the right edge.
    EXPECT_EQ(f.At(CellLeft(2) + 60, y + 32), f.Of(LookColor::BLOCK_TOP));
    EXPECT_EQ(f.At(CellLeft(2) + 3, y + 32), f.Of(LookColor::BLOCK_BOTTOM));
    // The appear overlay lies over the block.
    EXPECT_EQ(f.At(CellLeft(3) + 30, y + 30), f.Of(LookColor::APPEAR));
    EXPECT_EQ(f.At(CellLeft(3) + 10, y + 10), f.Of(LookColor::BLOCK_TOP));
    // The removal picture fills the whole cell, leaving nothing of the block visible.
    EXPECT_EQ(f.Count(LookColor::REMOVAL, CellLeft(4), y, CELL_SIZE, CELL_SIZE), CELL_SIZE * CELL_SIZE);
    // Render clears to black first, so an undrawn cell is black throughout.
    EXPECT_EQ(f.Count(Color(0, 0, 0), CellLeft(5), y, CELL_SIZE, CELL_SIZE), CELL_SIZE * CELL_SIZE);
}

// The score grows leftwards from its point, with the last digit fixed there; the level number
// grows rightwards.
TEST(PlayDraw, NumbersEndOrStartAtTheirPointAndZeroIsOneDigit)
{
    PlayLooksFixture f;
    f.PlayingAt(0, 2);
    f.Render();
    // The score, right-aligned: 0 is a single 0 at the layout point.
    EXPECT_EQ(f.Count(LookColor::Digit(0), SCORE_X, SCORE_Y, DIGIT_W, 10), DIGIT_W * 10);
    // No leading zero one digit to the left.
    EXPECT_EQ(f.Count(LookColor::Digit(0), SCORE_X - DIGIT_W, SCORE_Y, DIGIT_W, 10), 0);

    // Both scores get the same value, so the number drawn is 305 whichever of them is read.
    f.scene.GetPuzzle().SetUp([&](PuzzleSnapshot& s) { s.score = s.displayedScore = 305; });
    f.Render();
    // Last digit at the point itself, then 0 one width and 3 two widths to the left. The extra
    // pixel keeps the sample off the digit's edge.
    EXPECT_EQ(f.At(SCORE_X + 1, SCORE_Y + 1), f.Of(LookColor::Digit(5)));
    EXPECT_EQ(f.At(SCORE_X - DIGIT_W + 1, SCORE_Y + 1), f.Of(LookColor::Digit(0)));
    EXPECT_EQ(f.At(SCORE_X - 2 * DIGIT_W + 1, SCORE_Y + 1), f.Of(LookColor::Digit(3)));

    // The level label (paused): 12 starts right of the label, a quarter of its height higher.
    f.scene.GetPuzzle().SetUp([&](PuzzleSnapshot& s) { s.level = 12; });
    f.scene.GetPuzzle().SetState(StatePaused);
    f.Render();
    // The integer division matches whole pixel rows.
    const int numberY = LABEL_Y - LABEL_H / 4;
    EXPECT_EQ(f.At(LABEL_X + 1, LABEL_Y + 1), f.Of(LookColor::LEVEL_LABEL));
    EXPECT_EQ(f.At(LABEL_X + LABEL_W + 1, numberY + 1), f.Of(LookColor::Digit(1)));
    EXPECT_EQ(f.At(LABEL_X + LABEL_W + DIGIT_W + 1, numberY + 1), f.Of(LookColor::Digit(2)));
}

// Fever runs with a combo of 2 or more: the glows show while it lasts and the banner as it begins; the
// effect layer's clock runs twice as fast from where it was, never jumping. A full gauge alone shows nothing.
TEST(PlayDraw, FeverShowsWhileItLastsAndTheEffectLayerRunsTwiceAsFast)
{
    constexpr float STEP = 0.01f;
    PlayLooksFixture f;
    f.PlayingAt(0, 2);
    f.scene.GetPuzzle().SetUp(
        [&](PuzzleSnapshot& s)
        { s.board.At(6, 5).removed = 1; }); // keeps Clearing waiting, the combo standing
    f.scene.GetPuzzle().SetUp([&](PuzzleSnapshot& s) { s.state = StateClearing; });
    // Two glow squares of 10 by 10 lie 20 rows apart, so this window of 30 rows must hold exactly
    // 200 pixels of their colour.
    const auto glowing = [&]
    { return f.Count(LookColor::FEVER_GLOW, 0, FEVER_GLOW_Y, 10, 30) == 2 * 10 * 10; };
    const auto banner = [&] { return f.At(FEVER_X + 1, FEVER_Y + 1) == f.Of(LookColor::FEVER_BANNER); };

    // Ten normal updates bring the layer's clock to 0.1, so that a jump at the start of fever
    // would show.
    for (int update = 0; update < 10; ++update)
        f.Update(STEP);
    f.scene.GetPuzzle().SetUp([&](PuzzleSnapshot& s) { s.fever = 1; }); // a full gauge, and combo 0
    f.Render();
    EXPECT_FALSE(glowing());
    EXPECT_FALSE(banner());
    const float before = f.scene.Controls().groundTime;
    EXPECT_NEAR(before, 10 * STEP, 0.0001f);

    f.scene.GetPuzzle().SetUp([&](PuzzleSnapshot& s) { s.combo = 2; });
    f.Update(STEP);
    ASSERT_TRUE(f.scene.FeverShown());
    // One step of 0.01 moves the clock by 0.02, from 0.1 to 0.12, while the fever clock itself
    // runs at normal speed.
    EXPECT_NEAR(f.scene.Controls().groundTime, before + 2 * STEP, 0.0001f);
    EXPECT_NEAR(f.scene.Controls().feverTime, STEP, 0.0001f);
    f.Render();
    EXPECT_TRUE(glowing());
    EXPECT_TRUE(banner());
    // Draws from a copy of the controls with the fever time moved past the banner's end, so the
    // scene itself stays where it was.
    PlayControls later = f.scene.Controls();
    later.feverTime = LookTime::FEVER_BANNER + 0.1f;
    // Drawing directly bypasses Render and its clearing; without this the banner of the previous
    // picture would still be there.
    f.display.GetBackBuffer().GetGC()->Clear(COLOR_BLACK);
    f.scene.Drawing().Draw(f.display, 0.0f, later);
    EXPECT_TRUE(glowing());
    EXPECT_FALSE(banner()) << "the banner is short";

    f.scene.GetPuzzle().SetUp([&](PuzzleSnapshot& s) { s.combo = 0; });
    f.Update(STEP);
    EXPECT_FALSE(f.scene.FeverShown());
    // Back to the normal pace: 0.13 after the third move, with nothing of the gain taken back.
    EXPECT_NEAR(f.scene.Controls().groundTime, before + 3 * STEP, 0.0001f);
    f.Render();
    EXPECT_FALSE(glowing());
}

// A banner keeps the combo of the run that raised it, after the chain has ended and beside a later banner.
TEST(PlayDraw, EachComboBannerShowsTheComboOfItsOwnRun)
{
    constexpr int COMBO_NUMBER_X = 300; // where the test collection puts the combo number
    constexpr int COMBO_NUMBER_Y = 200;
    PlayLooksFixture f;
    f.PlayingAt(0, 2);
    f.scene.GetPuzzle().SetUp([&](PuzzleSnapshot& s) { s.combo = 3; });
    // The effect is raised while the combo is 3 and drawn only after the combo has changed, so a
    // banner reading the current combo would fail both checks.
    f.scene.GetPuzzle().AddEffect(0.0f, 0.0f, EffectCombo);
    f.scene.GetPuzzle().SetUp([&](PuzzleSnapshot& s) { s.combo = 0; });
    f.Render();
    EXPECT_EQ(f.At(COMBO_NUMBER_X + 1, COMBO_NUMBER_Y + 1), f.Of(LookColor::Digit(3))) << "the chain is over";

    f.scene.GetPuzzle().SetUp([&](PuzzleSnapshot& s) { s.combo = 4; });
    f.Render();
    EXPECT_EQ(f.At(COMBO_NUMBER_X + 1, COMBO_NUMBER_Y + 1), f.Of(LookColor::Digit(3))) << "a later run";
}

TEST(PlayDraw, ThePauseMenuShowsWhenPausedAndItsButtonsOnceItHasOpened)
{
    PlayLooksFixture f;
    f.PlayingAt(0, 2);
    f.Render();
    // Makes sure the menu's colour isn't on the screen before the pause.
    EXPECT_EQ(f.Count(LookColor::PAUSE_MENU, MENU_X, MENU_Y, 200, 100), 0);

    f.scene.GetPuzzle().SetState(StatePaused);
    f.Update();
    f.Render();
    // The opening animation has begun but not ended, so the menu is visible and its buttons
    // aren't.
    EXPECT_GT(f.Count(LookColor::PAUSE_MENU, MENU_X, MENU_Y, 200, 100), 0);
    EXPECT_EQ(f.Count(LookColor::BUTTON, BACK_TO_GAME_X, BACK_TO_GAME_Y, 100, 30), 0);

    // Together with the update above this takes the time past the end of the opening animation.
    f.Run(LookTime::PAUSE_MENU);
    f.Render();
    // The full area of each button: 3000 pixels, nothing covering it.
    EXPECT_EQ(f.Count(LookColor::BUTTON, BACK_TO_GAME_X, BACK_TO_GAME_Y, 100, 30), 100 * 30);
    EXPECT_EQ(f.Count(LookColor::BUTTON, BACK_TO_MENU_X, BACK_TO_MENU_Y, 100, 30), 100 * 30);

    // The confirm question replaces the menu, with its buttons at once.
    f.scene.GetPuzzle().SetMenuStep(1);
    f.Update();
    f.Render();
    EXPECT_EQ(f.Count(LookColor::PAUSE_MENU, MENU_X, MENU_Y, 200, 100), 0);
    // Buttons lie over the question, so its own area can't be counted in full.
    EXPECT_GT(f.Count(LookColor::QUESTION, MENU_X, MENU_Y, 200, 100), 0);
    EXPECT_EQ(f.Count(LookColor::BUTTON, YES_X, YES_Y, 60, 30), 60 * 30);
    EXPECT_EQ(f.Count(LookColor::BUTTON, NO_X, NO_Y, 60, 30), 60 * 30);
}

TEST(PlayDraw, TheIntroEndsOnceItsAnimationHasBeenDrawnToItsEnd)
{
    PlayLooksFixture f;
    ASSERT_EQ(f.scene.GetPuzzle().State(), StateIntro);
    // Time alone passes here, more than the animation needs, without a single draw.
    f.Run(LookTime::INTRO + 0.1f);
    EXPECT_EQ(f.scene.GetPuzzle().State(), StateIntro) << "nothing drawn, nothing seen";
    f.Render();
    // Drawing only reports the end; the next update changes the state and starts the track.
    EXPECT_EQ(f.scene.GetPuzzle().IntroDone(), 1);
    f.Update();
    EXPECT_EQ(f.scene.GetPuzzle().State(), StatePlaying);
    EXPECT_EQ(f.audio.track, TrackTheme1);
}
