/*
 * Checks that saving a player file either replaces the old one completely or leaves it untouched,
 * and that no stray temporary file remains. The tests prepare a game folder on disk, save through
 * AtomicSave directly or through the record, high-score and current-player functions, then compare
 * file contents and the whole folder tree. AtomicSave is used in a fixed order: construct, IsOpen,
 * Write, Commit; destroying it without Commit drops the new bytes. The failures are provoked with
 * real file system obstacles: links, folders in the way and a file size limit.
 */
#include "PlayerDataFixture.h"

#include "playerdata/AtomicSave.h"
#include "playerdata/HighScoreTable.h"
#include "playerdata/ProfileFolder.h"
#include "playerdata/ProfileRecords.h"

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace
{
using AtomicSaveTest = PlayerDataTest;
using InstalledSaveTest = InstalledPlayerDataTest;

// Sixteen fields of four bytes, 64 bytes in all. Field n starts at byte 4 * n, so the best score
// 7000, field 7, is at byte 28, which is where the tests below cut it out with substr(28, 4).
const std::string OLD_RECORDS =
    Fields({1, 2, 3, 4, 5, 6, 0x44610000u /* 900.0 */, 7000, 9, 9, 9, 9, 9, 9, 0, 9});

// The score must stay above the 7000 in OLD_RECORDS: only then does a merged best score tell a
// finished save from an old file.
GameResults BigGame()
{
    GameResults results;
    results.score = 99999;
    return results;
}

// Files may grow to a few bytes only, as on a disk that is nearly full.
class NearlyFullDisk
{
public:
    // The limit holds for the whole process, so files the test itself needs must be written before
    // this object exists.
    explicit NearlyFullDisk(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &previous);
        // Writing past the limit raises SIGXFSZ, whose default action ends the process. Ignored,
        // it turns into an ordinary write error that the save can report.
        previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        // Starting from a copy keeps the hard limit as it was. Only the soft limit drops, and an
        // unprivileged process may raise that again up to the hard one.
        rlimit limit = previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~NearlyFullDisk()
    {
        // The limit goes back before the signal handler, so the low limit is never in force while
        // the signal could end the process.
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousSignal);
    }

private:
    rlimit previous;
    void (*previousSignal)(int);
};
} // namespace

TEST_F(AtomicSaveTest, ASaveThatIsNotCommittedLeavesTheOldFile)
{
    // What the program sees of a crash between writing and renaming: the new bytes never replace the old.
    game.WriteFile("profile/Ann/profile.dat", OLD_RECORDS);
    {
        // The inner scope ends without Commit, so the destructor alone has to discard the save.
        // The tree check after it would show a temporary file left behind.
        AtomicSave save("profile\\Ann\\profile.dat");
        ASSERT_TRUE(save.IsOpen());
        const std::string bytes(64, '\x7F');
        EXPECT_NE(save.Write(bytes.data(), 64), 0);
        // Read while the save is still open: the 64 new bytes must already be going somewhere
        // other than the old file.
        EXPECT_EQ(game.ReadFile("profile/Ann/profile.dat"), OLD_RECORDS);
    }
    EXPECT_EQ(game.ReadFile("profile/Ann/profile.dat"), OLD_RECORDS);
    EXPECT_EQ(Tree(), (std::vector<std::string>{"profile", "profile/Ann", "profile/Ann/profile.dat"}));
}

TEST_F(AtomicSaveTest, ATemporaryFileLeftByACrashIsReplaced)
{
    game.WriteFile("profile/Ann/profile.dat", OLD_RECORDS);
    game.WriteFile("profile/Ann/profile.dat.tmp", "half a save");
    ProfileRecords records;
    // Loading must ignore the leftover: 7000 comes from profile.dat, not from the half-written
    // file beside it.
    EXPECT_EQ(MergeRecordsFromFile(records, "Ann"), 1);
    EXPECT_EQ(records.modes[0].bestScore, 7000);

    EXPECT_EQ(RecordGame("Ann", 0, BigGame(), 0), 1);
    EXPECT_EQ(game.ReadFile("profile/Ann/profile.dat").substr(28, 4), Fields({99999}));
    EXPECT_EQ(Tree(), (std::vector<std::string>{"profile", "profile/Ann", "profile/Ann/profile.dat"}));
}

TEST_F(AtomicSaveTest, ALinkInPlaceOfTheTemporaryFileIsNeverWrittenThrough)
{
    game.WriteFile("outside.dat", "not ours");
    game.WriteFile("profile/nplay.dat", Name("Bob"));
    // A save that simply opened the temporary name for writing would follow this link and
    // overwrite outside.dat.
    ASSERT_EQ(symlink(Host("outside.dat").c_str(), Host("profile/nplay.dat.tmp").c_str()), 0);
    EXPECT_EQ(SaveCurrentPlayer("Ann"), 1);
    EXPECT_EQ(game.ReadFile("outside.dat"), "not ours");
    EXPECT_EQ(game.ReadFile("profile/nplay.dat"), Name("Ann"));
    EXPECT_FALSE(Exists("profile/nplay.dat.tmp"));

    // A link to nothing would make its target.
    ASSERT_EQ(symlink(Host("nowhere.dat").c_str(), Host("profile/nplay.dat.tmp").c_str()), 0);
    EXPECT_EQ(SaveCurrentPlayer("Bob"), 1);
    EXPECT_FALSE(Exists("nowhere.dat"));
    EXPECT_EQ(game.ReadFile("profile/nplay.dat"), Name("Bob"));
    EXPECT_FALSE(Exists("profile/nplay.dat.tmp"));
}

TEST_F(AtomicSaveTest, AFolderAtTheTemporaryNameBlocksNoSave)
{
    // An empty folder there goes; one with something in it stays, and the save takes the next name.
    game.WriteFile("profile/nplay.dat", Name("Bob"));
    std::filesystem::create_directory(Host("profile/nplay.dat.tmp"));
    EXPECT_EQ(SaveCurrentPlayer("Ann"), 1);
    EXPECT_EQ(game.ReadFile("profile/nplay.dat"), Name("Ann"));
    // The file inside makes this folder non-empty, so it cannot be removed like the empty one
    // above.
    game.WriteFile("profile/Ann/storycontinue.dat.tmp/inside", "kept");
    EXPECT_EQ(RecordGame("Ann", 0, BigGame(), 0), 1);
    {
        AtomicSave save("profile\\Ann\\storycontinue.dat");
        ASSERT_TRUE(save.IsOpen());
        EXPECT_NE(save.Write("game", 4), 0);
        EXPECT_EQ(save.Commit(), 1);
    }
    EXPECT_EQ(game.ReadFile("profile/Ann/storycontinue.dat"), "game");
    EXPECT_EQ(game.ReadFile("profile/Ann/storycontinue.dat.tmp/inside"), "kept");
    // Whatever other temporary name the save took is gone after Commit; the blocking folder and
    // its content are still listed.
    EXPECT_EQ(Tree(),
              (std::vector<std::string>{"profile", "profile/Ann", "profile/Ann/profile.dat",
                                        "profile/Ann/storycontinue.dat", "profile/Ann/storycontinue.dat.tmp",
                                        "profile/Ann/storycontinue.dat.tmp/inside", "profile/nplay.dat"}));
}

TEST_F(AtomicSaveTest, AFailedSaveNamesItsFileInTheLog)
{
    // Needed before the attempts, since nothing is logged until the log folder exists.
    StartLog();
    game.WriteFile("profile/Bob", "a file where the folder belongs");
    game.WriteFile("data/hscore.dat/inside", "kept");
    ExpectFailuresLogged({
        {"records", [] { return RecordGame("Bob", 0, BigGame(), 0); },
         "Can't save file: profile\\Bob\\profile.dat"},
        {"a folder in place of the file",
         []
         {
             // The attempts are plain function pointers, so the lambda can capture nothing and
             // builds its tables itself.
             HighScoreTable story, timeAttack;
             DefaultHighScores(story, timeAttack);
             return SaveHighScores(story, timeAttack);
         },
         "Can't save file: data\\hscore.dat"},
    });
    EXPECT_EQ(game.ReadFile("profile/Bob"), "a file where the folder belongs");
    EXPECT_EQ(game.ReadFile("data/hscore.dat/inside"), "kept");
}

TEST_F(AtomicSaveTest, AFullDiskKeepsTheOldFile)
{
    game.WriteFile("profile/Ann/profile.dat", OLD_RECORDS);
    game.WriteFile("data/hscore.dat", Fields({0, 0}));
    HighScoreTable story, timeAttack;
    DefaultHighScores(story, timeAttack);
    {
        // Twenty bytes cannot hold the 64 bytes of a record file, so writing breaks off partway.
        // The scope lifts the limit again before the results are checked.
        NearlyFullDisk disk(20);
        EXPECT_EQ(RecordGame("Ann", 0, BigGame(), 1), 0);
        EXPECT_EQ(SaveHighScores(story, timeAttack), 0);
    }
    EXPECT_EQ(game.ReadFile("profile/Ann/profile.dat"), OLD_RECORDS);
    EXPECT_EQ(game.ReadFile("data/hscore.dat"), Fields({0, 0}));
    EXPECT_EQ(Tree(), (std::vector<std::string>{"data", "data/hscore.dat", "profile", "profile/Ann",
                                                "profile/Ann/profile.dat"}));
}

TEST_F(AtomicSaveTest, AFailedRenameLeavesNothingBehind)
{
    // A folder where the file should be cannot be replaced by it.
    game.WriteFile("profile/Ann/profile.dat/inside", "kept");
    // Here the writing can succeed and only the final rename fails, so the finished temporary file
    // has to be removed as well.
    EXPECT_EQ(RecordGame("Ann", 0, BigGame(), 1), 0);
    EXPECT_EQ(game.ReadFile("profile/Ann/profile.dat/inside"), "kept");
    EXPECT_EQ(Tree(), (std::vector<std::string>{"profile", "profile/Ann", "profile/Ann/profile.dat",
                                                "profile/Ann/profile.dat/inside"}));
}

TEST_F(AtomicSaveTest, TheOldFileIsReplacedUnderTheNameItHas)
{
    game.WriteFile("Profile/NPLAY.DAT", Name("Bob"));
    EXPECT_EQ(SaveCurrentPlayer("Ann"), 1);
    // On a case-sensitive file system, a rename to the lower-case name would leave two files, the
    // old NPLAY.DAT still holding Bob.
    EXPECT_EQ(Tree(), (std::vector<std::string>{"Profile", "Profile/NPLAY.DAT"}));
    EXPECT_EQ(game.ReadFile("Profile/NPLAY.DAT"), Name("Ann"));
}

TEST_F(InstalledSaveTest, SavesAndTheirTemporaryFilesStayInTheUserFolder)
{
    game.WriteFile("profile/Ann/profile.dat", OLD_RECORDS);
    game.WriteFile("Data/puzzle.gan", "p");
    user.WriteFile("profile/nplay.dat.tmp", "half a save");
    // Taken after the setup and before the first save, so any later change in the game folder
    // shows as a difference.
    const std::vector<std::string> gameBefore = game.Snapshot();

    // The records merge what the game folder holds and are saved beside nothing but themselves.
    EXPECT_EQ(RecordGame("Ann", 0, BigGame(), 0), 1);
    EXPECT_EQ(SaveCurrentPlayer("Ann"), 1);
    HighScoreTable story, timeAttack;
    DefaultHighScores(story, timeAttack);
    InsertHighScore(story, timeAttack, 0, "Ann", 99999);
    EXPECT_EQ(SaveHighScores(story, timeAttack), 1);

    EXPECT_EQ(game.Snapshot(), gameBefore);
    EXPECT_EQ(user.Tree(), (std::vector<std::string>{"Data", "Data/hscore.dat", "profile", "profile/Ann",
                                                     "profile/Ann/profile.dat", "profile/nplay.dat"}));
    const std::string records = user.ReadFile("profile/Ann/profile.dat");
    // The first six fields, 24 bytes, exist only in the game folder's file, so finding them here
    // proves the merge. Bytes 24 to 27, the float field, are not compared.
    EXPECT_EQ(records.substr(0, 24), OLD_RECORDS.substr(0, 24));
    EXPECT_EQ(records.substr(28, 4), Fields({99999}));
    EXPECT_EQ(user.ReadFile("profile/nplay.dat"), Name("Ann"));

    // What was saved is what the game reads back.
    ProfileRecords merged;
    EXPECT_EQ(MergeRecordsFromFile(merged, "Ann"), 1);
    // The game folder's file still says 7000, so 99999 can only have come from the user folder.
    EXPECT_EQ(merged.modes[0].bestScore, 99999);
    HighScoreTable loadedStory, loadedTimeAttack;
    EXPECT_EQ(LoadHighScores(loadedStory, loadedTimeAttack), 1);
    EXPECT_EQ(loadedStory.Score(0), 99999);
    String player;
    EXPECT_EQ(LoadCurrentPlayer(player), 1);
    EXPECT_STREQ(player.CStr(), "Ann");
}
