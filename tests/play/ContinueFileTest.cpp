/*
 * Tests saving a game in progress to a binary record in the player's profile folder and loading it
 * back. ContinueFixture makes the folder and MidGame puts a known paused game into the scene; a
 * test then saves it, reads or changes bytes at fixed offsets with the helpers below, and loads
 * the result. A plain PlaySceneFixture has no folder of its own and finds the file through the one
 * a ContinueFixture holds, so that fixture must live until the load is done. The mode given to
 * SetPlayer selects the file.
 */
#include "PlayFakes.h"
#include "core/Random.h"
#include "support/TempGameFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

namespace
{
// A game folder with the player "Ann", whose profile folder exists.
struct ContinueFixture : PlaySceneFixture
{
    ContinueFixture()
    {
        std::filesystem::create_directories(folder / "profile/Ann");
        scene.SetPlayer("Ann", ModeStory);
    }

    // The game the tests save: level 7, 1234 points, 40 seconds left, paused from Playing.
    void MidGame()
    {
        // Seeded before the game starts, so the random board is the same in every test and every
        // run.
        Random::Seed(7);
        scene.GetPuzzle().SetMode(ModeStory);
        scene.GetPuzzle().StartGame();
        scene.GetPuzzle().SetupLevel(7);
        // Comes after SetupLevel so that these values replace the ones a level starts with.
        scene.GetPuzzle().SetUp(
            [&](PuzzleSnapshot& s)
            {
                s.score = 1234;
                s.displayedScore = 1200;
                s.timeLeft = 40;
                s.goalsLeft = 3;
                s.bestCombo = 4;
                s.itemTotals[CountBomb] = 2;
                s.levelTime = 17.5f;
                // Column 7 is the right edge. The waiting character and the train in the tests
                // below are on the right, in row 3, because of this.
                s.entry = Vector2(7.0f, 3.0f);
                s.nextEntry = Vector2(0.0f, 1.0f);
            });
        // The train and the character are placed from the entry, so the entry has to be set before
        // these two calls.
        scene.GetPuzzle().InitTrain();
        scene.GetPuzzle().PlaceCharacter();
        scene.GetPuzzle().SetUp(
            [&](PuzzleSnapshot& s)
            {
                // Set after PlaceCharacter, which puts the character on the entry cell; the record
                // is later expected to hold column 7 and row 3 from it.
                s.character.kind = CharacterWaitingRight;
                s.character.time = 0.25f;
                s.state = StatePlaying;
            });
        // Goes through SetState instead of setting the field, because that also notes StatePlaying
        // as the state to return to, which the record stores.
        scene.GetPuzzle().SetState(StatePaused);
    }

    std::string Bytes(const std::string& name) const { return folder.ReadFile(name); }

    TempGameFolder folder;
};

// Reads four bytes, lowest first, by starting at the highest and shifting: D2 04 00 00 gives
// 0x4D2, which is 1234. The cast to unsigned char keeps bytes from 0x80 up from being extended
// with their sign. The string must reach at least four bytes past the offset; nothing here checks
// that.
int32_t Int32At(const std::string& bytes, size_t offset)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[offset + static_cast<size_t>(i)]);
    return static_cast<int32_t>(value);
}

// The record holds the bit pattern of a float, so the bits are copied and not converted as a
// number.
float FloatAt(const std::string& bytes, size_t offset)
{
    const int32_t bits = Int32At(bytes, offset);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The reverse of Int32At: 1234 is written as D2 04 00 00. It overwrites bytes in place and never
// lengthens the string, so the string must already have its full size. Shifting the value as
// unsigned keeps negative numbers well defined.
void PutInt32(std::string& bytes, size_t offset, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + static_cast<size_t>(i)] = static_cast<char>(static_cast<uint32_t>(value) >> (8 * i));
}

// Writes the exact bits, so NaN and infinity can be put into a record as well.
void PutFloat(std::string& bytes, size_t offset, float value)
{
    int32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    PutInt32(bytes, offset, bits);
}

// The first 128 bytes are 32 fields of four bytes. 48 cells of 64 bytes follow, 3072 in all, and
// 128 + 3072 is the 3200 at which the character begins.
constexpr size_t CELLS_AT = 128;
constexpr size_t CHARACTER_AT = 3200;
// Cells are stored column by column, six rows to a column. Cell (2, 4) is number 2 x 6 + 4 = 16
// and starts at 128 + 64 x 16 = 1152.
size_t CellAt(int32_t column, int32_t row)
{
    return CELLS_AT + 64 * static_cast<size_t>(column * BOARD_ROWS + row);
}
} // namespace

TEST(ContinueFile, TheRecordLiesFieldByFieldAtItsOffsets)
{
    ContinueFixture f;
    f.MidGame();
    // Gives one cell an item and an angle to look for, since the generated board has no known
    // value at a known place.
    f.scene.GetPuzzle().SetUp(
        [&](PuzzleSnapshot& s)
        {
            s.board.At(2, 4).item = ItemBomb;
            s.board.At(2, 4).angle = 30.0f;
        });
    ASSERT_EQ(f.scene.SaveContinue(), 1);

    const std::string bytes = f.Bytes("profile/Ann/storycontinue.dat");
    // Stops the test if the size is wrong, because the helpers would otherwise read past the end
    // of the string.
    ASSERT_EQ(bytes.size(), static_cast<size_t>(CONTINUE_FILE_SIZE));
    EXPECT_EQ(Int32At(bytes, 0), 4);                           // bestCombo
    EXPECT_EQ(Int32At(bytes, 20), 2);                          // itemTotals Bomb
    EXPECT_EQ(Int32At(bytes, 28), 1234);                       // score
    EXPECT_EQ(Int32At(bytes, 32), 1200);                       // displayedScore
    EXPECT_FLOAT_EQ(FloatAt(bytes, 36), 17.5f);                // levelTime
    EXPECT_EQ(Int32At(bytes, 68), 7);                          // level
    EXPECT_EQ(Int32At(bytes, 76), 40);                         // timeLeft
    EXPECT_EQ(Int32At(bytes, 88), 3);                          // goalsLeft
    EXPECT_FLOAT_EQ(FloatAt(bytes, 92), 7.0f);                 // entry x
    EXPECT_FLOAT_EQ(FloatAt(bytes, 96), 3.0f);                 // entry y
    EXPECT_FLOAT_EQ(FloatAt(bytes, 104), 1.0f);                // nextEntry y
    EXPECT_EQ(Int32At(bytes, 112), StatePaused);               // state
    EXPECT_EQ(Int32At(bytes, 116), StatePlaying);              // stateBeforePause
    EXPECT_EQ(Int32At(bytes, 120), ModeStory);                 // mode
    EXPECT_EQ(Int32At(bytes, 124), 1);                         // stage of level 7
    // The item is the fourth field, hence the 12. With cells stored row by row, this offset would
    // belong to another cell.
    EXPECT_EQ(Int32At(bytes, CellAt(2, 4) + 12), ItemBomb);    // cells column by column
    EXPECT_FLOAT_EQ(FloatAt(bytes, CellAt(2, 4) + 24), 30.0f); // ... angle, the seventh field
    EXPECT_EQ(Int32At(bytes, CellAt(7, 5)), f.scene.GetPuzzle().GetBoard().At(7, 5).kind);
    EXPECT_EQ(Int32At(bytes, CHARACTER_AT), CharacterWaitingRight);
    EXPECT_EQ(Int32At(bytes, CHARACTER_AT + 8), 7);  // column
    EXPECT_EQ(Int32At(bytes, CHARACTER_AT + 12), 3); // row
    EXPECT_FLOAT_EQ(FloatAt(bytes, CHARACTER_AT + 24), 0.25f);
}

// Every field of the record with a value of its own: a file made by hand is read into the right fields, and
// writing the game again gives back the same bytes. Two fields swapped, in the reader or the writer, show.
TEST(ContinueFile, EveryFieldIsReadFromAndWrittenToItsOwnOffset)
{
    // One table serves both directions: offset and value build the file, and read picks the
    // matching field from the loaded game. A new int field of the record needs a row here.
    struct IntField
    {
        size_t offset;
        int32_t value;
        int32_t (*read)(const PuzzleSnapshot&);
    };
    // Plain counters take numbers from 1001 up. Fields that loading holds in range, such as level
    // and timeLeft, take smaller values, since a number changed on loading would fail both the
    // check and the comparison of bytes. With the floats below, the rows fill the 128 bytes ahead
    // of the cells without a gap.
    const IntField ints[] = {
        {0, 1001, [](const PuzzleSnapshot& p) { return p.bestCombo; }},
        {4, 1002, [](const PuzzleSnapshot& p) { return p.bestChain; }},
        {8, 1003, [](const PuzzleSnapshot& p) { return p.itemTotals[CountCoin100]; }},
        {12, 1004, [](const PuzzleSnapshot& p) { return p.itemTotals[CountCoin200]; }},
        {16, 1005, [](const PuzzleSnapshot& p) { return p.itemTotals[CountTimeBonus]; }},
        {20, 1006, [](const PuzzleSnapshot& p) { return p.itemTotals[CountBomb]; }},
        {28, 1007, [](const PuzzleSnapshot& p) { return p.score; }},
        {32, 1008, [](const PuzzleSnapshot& p) { return p.displayedScore; }},
        {40, 1009, [](const PuzzleSnapshot& p) { return p.rotations; }},
        {44, 1010, [](const PuzzleSnapshot& p) { return p.maxCombo; }},
        {48, 1011, [](const PuzzleSnapshot& p) { return p.maxChain; }},
        {52, 1012, [](const PuzzleSnapshot& p) { return p.itemCounts[CountCoin100]; }},
        {56, 1013, [](const PuzzleSnapshot& p) { return p.itemCounts[CountCoin200]; }},
        {60, 1014, [](const PuzzleSnapshot& p) { return p.itemCounts[CountTimeBonus]; }},
        {64, 1015, [](const PuzzleSnapshot& p) { return p.itemCounts[CountBomb]; }},
        {68, 57, [](const PuzzleSnapshot& p) { return p.level; }},
        {72, 73, [](const PuzzleSnapshot& p) { return p.feverGauge; }},
        {76, 61, [](const PuzzleSnapshot& p) { return p.timeLeft; }},
        {80, 83, [](const PuzzleSnapshot& p) { return p.combo; }},
        {84, 1016, [](const PuzzleSnapshot& p) { return p.chain; }},
        {88, 1017, [](const PuzzleSnapshot& p) { return p.goalsLeft; }},
        {108, 1018, [](const PuzzleSnapshot& p) { return p.fever; }},
        {112, StatePaused, [](const PuzzleSnapshot& p) { return p.state; }},
        {116, StatePlayingStored, [](const PuzzleSnapshot& p) { return p.stateBeforePause; }},
        {120, ModeTimeAttack, [](const PuzzleSnapshot& p) { return p.mode; }},
        {124, 2, [](const PuzzleSnapshot& p) { return p.stage; }},
        {CHARACTER_AT, CharacterWaitingLeft, [](const PuzzleSnapshot& p) { return p.character.kind; }},
        {CHARACTER_AT + 4, 1019, [](const PuzzleSnapshot& p) { return p.character.explicitPosition; }},
        {CHARACTER_AT + 8, 1020, [](const PuzzleSnapshot& p) { return p.character.column; }},
        {CHARACTER_AT + 12, 1021, [](const PuzzleSnapshot& p) { return p.character.row; }},
    };
    struct FloatField
    {
        size_t offset;
        float value;
        float (*read)(const PuzzleSnapshot&);
    };
    // These are multiples of a quarter, which a float holds exactly, so they can be compared with
    // EXPECT_EQ. The two entries lie on the edge columns 7 and 0, inside the rows of the board.
    const FloatField floats[] = {
        {24, 123.25f, [](const PuzzleSnapshot& p) { return p.totalTime; }},
        {36, 45.5f, [](const PuzzleSnapshot& p) { return p.levelTime; }},
        {92, 7.0f, [](const PuzzleSnapshot& p) { return p.entry.x; }},
        {96, 4.0f, [](const PuzzleSnapshot& p) { return p.entry.y; }},
        {100, 0.0f, [](const PuzzleSnapshot& p) { return p.nextEntry.x; }},
        {104, 5.0f, [](const PuzzleSnapshot& p) { return p.nextEntry.y; }},
        {CHARACTER_AT + 16, -1.5f, [](const PuzzleSnapshot& p) { return p.character.position.x; }},
        {CHARACTER_AT + 20, -2.5f, [](const PuzzleSnapshot& p) { return p.character.position.y; }},
        {CHARACTER_AT + 24, 3.25f, [](const PuzzleSnapshot& p) { return p.character.time; }},
    };
    // Cell i (column by column) holds 100000 + 100 i + k in its int field k; its floats are set apart by i.
    const auto cellInt = [](int32_t i, int32_t k) { return 100000 + 100 * i + k; };
    // Field 6 of cell 3 is 3 + 6 x 0.25 = 4.5. The four floats of a cell span less than 1, so no
    // two cells share a value.
    const auto cellFloat = [](int32_t i, int32_t k)
    { return static_cast<float>(i) + 0.25f * static_cast<float>(k); };
    constexpr int32_t CELL_FLOATS_FROM = 4; // offsetX, offsetY, angle, animTime: fields 4..7

    // Starts as zeros in the full size because PutInt32 and PutFloat only overwrite.
    std::string bytes(CONTINUE_FILE_SIZE, '\0');
    for (const IntField& field : ints)
        PutInt32(bytes, field.offset, field.value);
    for (const FloatField& field : floats)
        PutFloat(bytes, field.offset, field.value);
    for (int32_t i = 0; i < BOARD_CELLS; ++i)
        for (int32_t k = 0; k < 16; ++k)
        {
            const size_t at = CELLS_AT + 64 * static_cast<size_t>(i) + 4 * static_cast<size_t>(k);
            // Writes fields 4 to 7 as floats; the int pattern in those places would be read back
            // as some unrelated float.
            if (k >= CELL_FLOATS_FROM && k < CELL_FLOATS_FROM + 4)
                PutFloat(bytes, at, cellFloat(i, k));
            else
                PutInt32(bytes, at, cellInt(i, k));
        }

    ContinueFixture f;
    // Has to match the ModeTimeAttack stored at offset 120. The mode of the player replaces the
    // one in the file on loading, so with ModeStory the record would not come back unchanged.
    f.scene.SetPlayer("Ann", ModeTimeAttack);
    f.folder.WriteFile("profile/Ann/timeattackcontinue.dat", bytes);
    ASSERT_EQ(f.scene.LoadContinue(), 1);
    // The rows read from a PuzzleSnapshot, so the whole state is taken out once after the load.
    const PuzzleSnapshot game = f.scene.GetPuzzle().Snapshot();
    for (const IntField& field : ints)
        EXPECT_EQ(field.read(game), field.value) << "offset " << field.offset;
    for (const FloatField& field : floats)
        EXPECT_EQ(field.read(game), field.value) << "offset " << field.offset;
    for (int32_t column = 0; column < BOARD_COLUMNS; ++column)
        for (int32_t row = 0; row < BOARD_ROWS; ++row)
        {
            SCOPED_TRACE("cell " + std::to_string(column) + ", " + std::to_string(row));
            const int32_t i = column * BOARD_ROWS + row;
            const Cell& cell = game.board.At(column, row);
            const int32_t cellInts[] = {cell.kind,    cell.rotation, cell.mark,      cell.item,
                                        cell.openUp,  cell.openDown, cell.openRight, cell.openLeft,
                                        cell.visited, cell.removed,  cell.rotating,  cell.settled};
            // cellInts leaves out the four floats, so from index 4 on it runs four behind the
            // file: index 4 is openUp, which is field 8 of the cell.
            for (int32_t k = 0; k < 12; ++k)
                EXPECT_EQ(cellInts[k], cellInt(i, k < CELL_FLOATS_FROM ? k : k + 4)) << "int field " << k;
            const float cellFloats[] = {cell.offsetX, cell.offsetY, cell.angle, cell.animTime};
            for (int32_t k = 0; k < 4; ++k)
                EXPECT_EQ(cellFloats[k], cellFloat(i, CELL_FLOATS_FROM + k)) << "float field " << k;
        }

    // Saving to the same file replaces the handmade record with what the writer makes of the
    // loaded game. Loading alone would not show an error in the writer.
    ASSERT_EQ(f.scene.SaveContinue(), 1);
    EXPECT_TRUE(f.Bytes("profile/Ann/timeattackcontinue.dat") == bytes) << "written back as it was read";
}

TEST(ContinueFile, ASavedGameComesBackPausedWithItsBoardCharacterAndTrain)
{
    ContinueFixture saved;
    saved.MidGame();
    ASSERT_EQ(saved.scene.SaveContinue(), 1);

    // A second scene, so nothing can be left over from the saved game. It reads the file from the
    // folder that saved still holds.
    PlaySceneFixture loaded;
    loaded.scene.SetPlayer("Ann", ModeStory);
    // Starts another game first, with a board of its own, so that loading has to replace existing
    // values and not just fill empty ones.
    loaded.scene.GetPuzzle().StartGame();
    ASSERT_EQ(loaded.scene.LoadContinue(), 1);

    // Compares the cells bit by bit, so floats must come back exactly and not just nearly.
    EXPECT_EQ(std::memcmp(loaded.scene.GetPuzzle().GetBoard().cells, saved.scene.GetPuzzle().GetBoard().cells,
                          sizeof saved.scene.GetPuzzle().GetBoard().cells),
              0);
    EXPECT_EQ(std::memcmp(&loaded.scene.GetPuzzle().GetCharacter(), &saved.scene.GetPuzzle().GetCharacter(),
                          sizeof(Character)),
              0);
    EXPECT_EQ(loaded.scene.GetPuzzle().Level(), 7);
    EXPECT_EQ(loaded.scene.GetPuzzle().Score(), 1234);
    EXPECT_EQ(loaded.scene.GetPuzzle().TimeLeft(), 40);
    EXPECT_EQ(loaded.scene.GetPuzzle().State(), StatePaused);
    // Loading gives back the pause together with the state behind it, so leaving the pause leads
    // to play.
    EXPECT_EQ(loaded.scene.GetPuzzle().StateBeforePause(), StatePlaying);
    // The train waits outside the right edge again, in the entry row.
    EXPECT_EQ(loaded.scene.GetPuzzle().Train(0).column, 9);
    // None of the offsets in the field tables holds the train, so loading has to place it anew
    // from the entry (7, 3). Its parts stand one column apart, from 9 for the first to 11 for the
    // third.
    EXPECT_EQ(loaded.scene.GetPuzzle().Train(2).column, 11);
    EXPECT_EQ(loaded.scene.GetPuzzle().Train(0).row, 3);
    // The exit on the side where the train waits is blocked, the one on the other side is not.
    EXPECT_EQ(loaded.scene.GetPuzzle().ExitBlockedRight(0), 1);
    EXPECT_EQ(loaded.scene.GetPuzzle().ExitBlockedLeft(0), 0);
    // Loading leaves the file in place: it can be continued again.
    EXPECT_EQ(saved.Bytes("profile/Ann/storycontinue.dat").size(), static_cast<size_t>(CONTINUE_FILE_SIZE));
}

TEST(ContinueFile, EachModeHasItsOwnFileAndASecondSaveReplacesTheFirst)
{
    ContinueFixture f;
    f.MidGame();
    f.scene.GetPuzzle().SetUp([&](PuzzleSnapshot& s) { s.score = 100; });
    ASSERT_EQ(f.scene.SaveContinue(), 1);
    // The puzzle goes on with the same game; from here on its saves go to the time attack file.
    f.scene.SetPlayer("Ann", ModeTimeAttack);
    f.scene.GetPuzzle().SetUp([&](PuzzleSnapshot& s) { s.score = 200; });
    ASSERT_EQ(f.scene.SaveContinue(), 1);
    // The game was started in ModeStory. By the time it has been saved it has taken the mode of
    // the player.
    EXPECT_EQ(f.scene.GetPuzzle().Mode(), ModeTimeAttack);
    f.scene.GetPuzzle().SetUp([&](PuzzleSnapshot& s) { s.score = 300; });
    // Saves over a file that exists. The score of 300 below shows that the old record was
    // replaced.
    ASSERT_EQ(f.scene.SaveContinue(), 1);

    // The story file still holds its 100, untouched by the two later saves. Offset 28 is the
    // score.
    EXPECT_EQ(Int32At(f.Bytes("profile/Ann/storycontinue.dat"), 28), 100);
    EXPECT_EQ(Int32At(f.Bytes("profile/Ann/timeattackcontinue.dat"), 28), 300);
    EXPECT_EQ(Int32At(f.Bytes("profile/Ann/timeattackcontinue.dat"), 120), ModeTimeAttack);
    // The whole tree is compared, so a temporary or backup file left behind by a save would show.
    EXPECT_EQ(f.folder.Tree(),
              (std::vector<std::string>{"profile", "profile/Ann", "profile/Ann/storycontinue.dat",
                                        "profile/Ann/timeattackcontinue.dat"}));
}

// A story game whose file names time attack (edited, or from another build) is still a story game: its
// records, its clock and its next save are the story mode's.
TEST(ContinueFile, AContinuedGameIsPlayedAndRecordedInTheModeItWasContinuedIn)
{
    constexpr size_t MODE_AT = 120;
    ContinueFixture f;
    f.MidGame();
    ASSERT_EQ(f.scene.SaveContinue(), 1);
    // Changes four bytes of a real save and leaves the rest, so the mode is the one thing that
    // disagrees with the file name.
    std::string bytes = f.Bytes("profile/Ann/storycontinue.dat");
    PutInt32(bytes, MODE_AT, ModeTimeAttack);
    f.folder.WriteFile("profile/Ann/storycontinue.dat", bytes);

    PlaySceneFixture loaded;
    loaded.scene.SetPlayer("Ann", ModeStory);
    ASSERT_EQ(loaded.scene.LoadContinue(), 1);
    EXPECT_EQ(loaded.scene.GetPuzzle().Mode(), ModeStory);
    // Ending the game is what hands a result to the records. There must be exactly one update, and
    // its mode shows which list it goes to.
    loaded.scene.GetPuzzle().EndGame();
    ASSERT_EQ(loaded.records.updates.size(), 1u);
    EXPECT_EQ(loaded.records.updates[0].mode, ModeStory);
}

TEST(ContinueFile, WithoutAPlayerOrAModeThereIsNoFile)
{
    ContinueFixture f;
    f.MidGame();
    // A record of full size directly in the profile folder, which is where the name "." would
    // lead. If it were loaded, the score would no longer be 1234.
    f.folder.WriteFile("profile/storycontinue.dat", std::string(CONTINUE_FILE_SIZE, '\x01'));
    // These do not name a single folder inside profile: ".." would lead out of it and "a\b" is two
    // levels deep. Such a name must give no path at all.
    for (const char* name : {"", ".", "..", "a\\b"})
    {
        SCOPED_TRACE(name);
        f.scene.SetPlayer(name, ModeStory);
        EXPECT_TRUE(f.scene.ContinuePath().IsEmpty());
        EXPECT_EQ(f.scene.SaveContinue(), 0);
        EXPECT_EQ(f.scene.LoadContinue(), 0);
        // A load that finds no file leaves the running game as it was.
        EXPECT_EQ(f.scene.GetPuzzle().Score(), 1234);
    }
    // The player is valid here, but mode 2 has no continue file, so both calls are refused just
    // the same.
    f.scene.SetPlayer("Ann", 2);
    EXPECT_EQ(f.scene.SaveContinue(), 0);
    EXPECT_EQ(f.scene.LoadContinue(), 0);
    // The failed saves have left nothing behind, neither a file nor a folder.
    EXPECT_EQ(f.folder.Tree(),
              (std::vector<std::string>{"profile", "profile/Ann", "profile/storycontinue.dat"}));
}

TEST(ContinueFile, AShortFileKeepsTheFreshGameBeyondItsEnd)
{
    ContinueFixture f;
    f.MidGame();
    ASSERT_EQ(f.scene.SaveContinue(), 1);
    const std::string whole = f.Bytes("profile/Ann/storycontinue.dat");
    // Cut inside the level field: the fields before it are read, the cut one and all after keep their values.
    f.folder.WriteFile("profile/Ann/storycontinue.dat", whole.substr(0, 70));

    PlaySceneFixture fresh;
    // Selects the same file as the save above, which by now has only 70 bytes. The level begins at
    // offset 68, so two of its four bytes are left.
    fresh.scene.SetPlayer("Ann", ModeStory);
    // Another seed than MidGame uses, so this board differs from the saved one, and the check of
    // the cell at the end can tell which of the two is there.
    Random::Seed(3);
    fresh.scene.GetPuzzle().StartGame();
    // A copy, not a reference, because the load could change the cell in place.
    const Cell before = fresh.scene.GetPuzzle().GetBoard().At(4, 4);
    // A short file still counts as loaded, even though part of the game does not come from it.
    ASSERT_EQ(fresh.scene.LoadContinue(), 1);
    // The score lies at offset 28, well before the cut, so it comes from the file.
    EXPECT_EQ(fresh.scene.GetPuzzle().Score(), 1234);
    EXPECT_EQ(fresh.scene.GetPuzzle().ItemCounts(CountBomb), 0);
    EXPECT_EQ(fresh.scene.GetPuzzle().Level(), 1);
    EXPECT_EQ(fresh.scene.GetPuzzle().TimeLeft(), FULL_TIME);
    // The state lies at offset 112, beyond the cut. The game therefore stays in the intro of its
    // fresh start and does not come back paused.
    EXPECT_EQ(fresh.scene.GetPuzzle().State(), StateIntro);
    EXPECT_EQ(std::memcmp(&fresh.scene.GetPuzzle().GetBoard().At(4, 4), &before, sizeof before), 0);
}

// A saved game comes back paused; the state it returns to must be one the game can play on from.
TEST(ContinueFile, BackToTheGameLeavesThePauseWhateverTheFileSays)
{
    constexpr size_t STATE_BEFORE_PAUSE_AT = 116;
    // StatePaused would lead from the pause straight back into it, and the other values are not
    // states to play on from. For all of them loading puts StatePlaying in place.
    for (const int32_t stored :
         {static_cast<int32_t>(StatePaused), -1, 11, std::numeric_limits<int32_t>::min()})
    {
        SCOPED_TRACE(stored);
        ContinueFixture f;
        f.MidGame();
        ASSERT_EQ(f.scene.SaveContinue(), 1);
        std::string bytes = f.Bytes("profile/Ann/storycontinue.dat");
        // Makes sure the offset still points at this field before it is overwritten; otherwise the
        // test would change some other field and prove nothing.
        ASSERT_EQ(Int32At(bytes, STATE_BEFORE_PAUSE_AT), StatePlaying);
        PutInt32(bytes, STATE_BEFORE_PAUSE_AT, stored);
        f.folder.WriteFile("profile/Ann/storycontinue.dat", bytes);

        PlaySceneFixture loaded;
        loaded.scene.SetPlayer("Ann", ModeStory);
        ASSERT_EQ(loaded.scene.LoadContinue(), 1);
        ASSERT_EQ(loaded.scene.GetPuzzle().State(), StatePaused);
        // Leaves the pause by way of the loaded StateBeforePause, so a bad value from the file
        // would end up as the state of the game.
        loaded.scene.GetPuzzle().SetState(loaded.scene.GetPuzzle().StateBeforePause());
        EXPECT_EQ(loaded.scene.GetPuzzle().State(), StatePlaying);
    }
}

// Numbers the game's arithmetic could overflow on are held in range; values that only select a picture or
// a rule are kept, every use testing its range. A game loaded from such a file plays on.
TEST(ContinueFile, AHostileFileIsHeldInRangeAndTheGamePlaysOn)
{
    const int32_t hugeInt = std::numeric_limits<int32_t>::max();
    const int32_t lowInt = std::numeric_limits<int32_t>::min();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    // Both ends of the int range and -1, each written into the int fields of a record of its own.
    for (const int32_t extreme : {hugeInt, lowInt, -1})
    {
        SCOPED_TRACE(extreme);
        ContinueFixture f;
        std::string bytes(CONTINUE_FILE_SIZE, '\0');
        for (size_t offset = 0; offset < CELLS_AT; offset += 4)
            PutInt32(bytes, offset, extreme);
        // These header fields are floats and are written again. Offsets divisible by 8, which are
        // 24, 96 and 104, get NaN; 36, 92 and 100 get infinity. The entry thus has an infinite x
        // and a NaN y.
        for (const size_t offset : {24, 36, 92, 96, 100, 104})
            PutFloat(bytes, offset, offset % 8 == 0 ? nan : inf);
        for (int32_t column = 0; column < BOARD_COLUMNS; ++column)
        {
            for (int32_t row = 0; row < BOARD_ROWS; ++row)
            {
                // Covers all 16 fields, then angle and animTime are overwritten. offsetX and
                // offsetY keep the int pattern, which as a float is NaN for the largest int and
                // for -1, and negative zero for the smallest.
                for (size_t field = 0; field < 16; ++field)
                    PutInt32(bytes, CellAt(column, row) + 4 * field, extreme);
                PutFloat(bytes, CellAt(column, row) + 24, column % 2 ? nan : -inf); // angle
                PutFloat(bytes, CellAt(column, row) + 28, nan);                     // animTime
            }
        }
        // The last three of these seven fields are floats, and they too get the raw int pattern.
        for (size_t field = 0; field < 7; ++field)
            PutInt32(bytes, CHARACTER_AT + 4 * field, extreme);
        f.folder.WriteFile("profile/Ann/storycontinue.dat", bytes);

        f.scene.GetPuzzle().StartGame();
        ASSERT_EQ(f.scene.LoadContinue(), 1);
        // Level, score and time left enter into the arithmetic of the rules, so loading has to
        // bring them within limits, not just accept them.
        EXPECT_GE(f.scene.GetPuzzle().Level(), 1);
        EXPECT_LE(f.scene.GetPuzzle().Level(), 99);
        EXPECT_GE(f.scene.GetPuzzle().Score(), 0);
        EXPECT_GE(f.scene.GetPuzzle().TimeLeft(), 0);
        EXPECT_LE(f.scene.GetPuzzle().TimeLeft(), FULL_TIME);
        // The state is held between the first and the last one the game knows, since it decides
        // which rules run.
        EXPECT_GE(f.scene.GetPuzzle().State(), StateNewGame);
        EXPECT_LE(f.scene.GetPuzzle().State(), StatePlayingStored);
        // Column 1 is odd, so its angle was written as NaN. A NaN would never count down to the
        // end of a turn, because comparisons with it are false.
        EXPECT_FALSE(std::isnan(f.scene.GetPuzzle().GetBoard().At(1, 0).angle));
        EXPECT_FALSE(std::isnan(f.scene.GetPuzzle().TotalTime()));

        // The rules run over whatever stayed, through every state the file may name.
        for (int32_t update = 0; update < 2000; ++update)
        {
            // 2000 updates of 0.03 s are a minute of play. The loop has no checks of its own: it
            // passes if the rules get through the loaded values without crashing or hanging.
            f.scene.GetPuzzle().UpdateRules(0.03f);
            // A paused game would otherwise spend the whole loop in the pause. Every 200 updates
            // it is sent on to the state loaded with it.
            if (update % 200 == 0 && f.scene.GetPuzzle().State() == StatePaused)
                f.scene.GetPuzzle().SetState(f.scene.GetPuzzle().StateBeforePause());
            // The displayed score is loaded from the file as well, so its way towards the real
            // score also starts from an extreme value.
            f.scene.GetPuzzle().UpdateDisplayedScore();
        }
    }
}
