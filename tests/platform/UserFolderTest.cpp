/*
 * Checks how GameFiles joins two folders into one view: game paths, with backslashes and in any
 * case, are looked up in a user folder first and then in the game folder, and changes land in the
 * user folder. The fixture builds both folders anew for each test, points the global root at them
 * and puts the earlier root back at the end. Tests act through game paths and then inspect the two
 * folders directly, so a result can be traced to the side it came from. After each test a snapshot
 * proves the game folder unchanged.
 */
#include "platform/GameFiles.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace
{
// An installed game: the game folder is only read, everything written goes to the user folder.
class UserFolderTest : public ::testing::Test
{
protected:
    // The old root has to be read here, before SetRoot in the body replaces it.
    UserFolderTest() : previousRoot(GameFiles::Root())
    {
        game.WriteFile("Data/Sound/Bomb.WAV", "boom");
        game.WriteFile("Data/puzzle.gan", "puzzle");
        // Ann gets a rival copy in the user folder in several tests, while Cid's profile.dat
        // exists here alone and so shows the fallback.
        game.WriteFile("profile/Ann/profile.dat", "ann in game");
        game.WriteFile("profile/Cid/profile.dat", "cid");
        // Taken once the files are in place and before GameFiles can reach them, so any later
        // difference comes from the test.
        gameBefore = game.Snapshot();
        GameFiles::SetRoot(game.Path(), user.Path());
    }
    // The body runs before the TempDir members are destroyed, so the root no longer points at them
    // by then.
    ~UserFolderTest() override { GameFiles::SetRoot(previousRoot); }

    // Whatever a test did, the game folder is as it was.
    void TearDown() override { EXPECT_EQ(game.Snapshot(), gameBefore); }

    // The bytes the game reads through a path, or "missing".
    static std::string Read(const char* gamePath)
    {
        FILE* file = GameFiles::Open(gamePath, "rb");
        if (!file)
            return "missing";
        std::string bytes;
        char buffer[64];
        size_t count;
        while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            bytes.append(buffer, count);
        std::fclose(file);
        return bytes;
    }

    // Closing comes first in the final test so that the file is closed even after a short write.
    // Its result counts too, since buffered bytes may fail only when flushed.
    static bool Write(const char* gamePath, const std::string& bytes, const char* mode = "wb")
    {
        FILE* file = GameFiles::Open(gamePath, mode);
        if (!file)
            return false;
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        return std::fclose(file) == 0 && written;
    }

    // Folders get a trailing slash. A refused listing gives "not listed", which keeps it apart
    // from an empty folder.
    static std::vector<std::string> Names(const char* gamePath)
    {
        std::vector<GameFiles::FolderEntry> entries;
        std::vector<std::string> names;
        if (!GameFiles::ListFolder(gamePath, entries))
            names.push_back("not listed");
        for (const GameFiles::FolderEntry& entry : entries)
            names.push_back(entry.name + (entry.isFolder ? "/" : ""));
        return names;
    }

    TempDir game;
    TempDir user;
    std::vector<std::string> gameBefore;

private:
    std::string previousRoot;
};
} // namespace

TEST_F(UserFolderTest, ReadsLookInTheUserFolderFirstThenInTheGameFolder)
{
    // Spelled unlike the game folder's profile/Ann, so the two match only if case is ignored
    // across both folders.
    user.WriteFile("profile/ANN/Profile.dat", "ann in user");
    user.WriteFile("profile/Bob/profile.dat", "bob");
    const struct
    {
        const char* gamePath;
        const char* bytes;
    } cases[] = {
        {"profile\\ann\\profile.dat", "ann in user"}, {"PROFILE\\CID\\PROFILE.DAT", "cid"},
        {"profile\\bob\\profile.dat", "bob"},         {"data\\sound\\bomb.wav", "boom"},
        {"profile\\Dee\\profile.dat", "missing"},     {"Data\\Sound", "missing"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Read(c.gamePath), c.bytes) << c.gamePath;

    EXPECT_TRUE(GameFiles::IsFolder("profile\\Cid"));
    EXPECT_TRUE(GameFiles::IsFolder("profile\\bob"));
    EXPECT_FALSE(GameFiles::Exists("profile\\Dee"));
    std::string host;
    ASSERT_TRUE(GameFiles::Resolve("profile\\cid\\profile.dat", host));
    EXPECT_EQ(host, game / "profile/Cid/profile.dat");
    // Both sides have this folder; the result is the user folder's, in its spelling on disk.
    ASSERT_TRUE(GameFiles::Resolve("profile\\Ann", host));
    EXPECT_EQ(host, user / "profile/ANN");
}

TEST_F(UserFolderTest, WritesLandInTheUserFolderUnderTheGameFoldersNames)
{
    // The folders on the way are made in the user folder as the game folder spells them.
    EXPECT_TRUE(Write("data\\hscore.dat", "scores"));
    EXPECT_TRUE(Write("PROFILE\\CID\\storycontinue.dat", "saved"));
    // Also below a folder the user folder has already.
    EXPECT_TRUE(Write("profile\\ann\\storycontinue.dat", "ann's"));
    // Only folders take over the game folder's spelling. The file keeps the caller's: PUZZLE.GAN,
    // although the game folder has puzzle.gan.
    EXPECT_TRUE(Write("data\\PUZZLE.GAN", "a player's own puzzle"));
    EXPECT_EQ(
        user.Snapshot(),
        (std::vector<std::string>{"Data", "Data/PUZZLE.GAN: a player's own puzzle", "Data/hscore.dat: scores",
                                  "profile", "profile/Ann", "profile/Ann/storycontinue.dat: ann's",
                                  "profile/Cid", "profile/Cid/storycontinue.dat: saved"}));
    // What was written is what is read back, also where the game folder has a file of the same name.
    EXPECT_EQ(Read("Data\\hscore.dat"), "scores");
    EXPECT_EQ(Read("data\\puzzle.gan"), "a player's own puzzle");
    // The user folder now has its own profile/Cid without this file, so the fallback works per
    // file and does not stop at a folder found first.
    EXPECT_EQ(Read("profile\\cid\\profile.dat"), "cid");

    // Where neither folder has the folder, nothing is made: the game's own rules for missing folders hold.
    EXPECT_FALSE(Write("nowhere\\file.dat", "x"));
    // Here the parent, profile, does exist; one missing level is enough to refuse the write.
    EXPECT_FALSE(Write("profile\\Dee\\profile.dat", "x"));
    EXPECT_FALSE(fs::exists(user / "nowhere"));
    EXPECT_FALSE(fs::exists(user / "profile/Dee"));
}

TEST_F(UserFolderTest, LoggingNeedsALogFolderWhichThePlayerMayMakeInTheUserFolder)
{
    EXPECT_FALSE(Write("Log\\2026_01_02.txt", "line", "ab"));
    EXPECT_FALSE(fs::exists(user / "Log"));
    fs::create_directory(user / "log");
    EXPECT_TRUE(Write("Log\\2026_01_02.txt", "one ", "ab"));
    EXPECT_TRUE(Write("Log\\2026_01_02.txt", "two", "ab"));
    EXPECT_EQ(user.ReadFile("log/2026_01_02.txt"), "one two");
}

TEST_F(UserFolderTest, FoldersListWhatBothHoldTheUserFolderWinning)
{
    user.WriteFile("profile/ann/profile.dat", "ann in user");
    user.WriteFile("profile/Bob/profile.dat", "bob");
    user.WriteFile("profile/nplay.dat", "");
    user.WriteFile("Only/here.txt", "");
    // Without the owner's write bit this folder differs from the game folder's Ann, so readOnly
    // tells which one was described. Read and search rights stay, as it is listed below.
    ASSERT_EQ(chmod((user / "profile/ann").c_str(), 0500), 0);

    // Ann is on both sides yet appears once, in the user folder's spelling, and the order ignores
    // case: ann, Bob, Cid.
    EXPECT_EQ(Names("PROFILE"), (std::vector<std::string>{"ann/", "Bob/", "Cid/", "nplay.dat"}));
    std::vector<GameFiles::FolderEntry> entries;
    ASSERT_TRUE(GameFiles::ListFolder("profile", entries));
    EXPECT_TRUE(entries[0].readOnly) << "the entry described is the user folder's";
    EXPECT_EQ(Names("data\\sound"), (std::vector<std::string>{"Bomb.WAV"}));
    EXPECT_EQ(Names("only"), (std::vector<std::string>{"here.txt"}));
    EXPECT_EQ(Names("profile\\ann"), (std::vector<std::string>{"profile.dat"}));
    EXPECT_EQ(Names("missing"), (std::vector<std::string>{"not listed"}));
}

TEST_F(UserFolderTest, FoldersAreMadeRenamedAndRemovedInTheUserFolderOnly)
{
    EXPECT_FALSE(GameFiles::CreateFolder("profile\\cid")) << "the game folder has it";
    // The user folder has no profile yet, so the parent is made along with Dee.
    EXPECT_TRUE(GameFiles::CreateFolder("profile\\Dee"));
    EXPECT_TRUE(fs::is_directory(user / "profile/Dee"));

    EXPECT_TRUE(GameFiles::Rename("profile\\dee", "profile\\Eve"));
    EXPECT_TRUE(fs::is_directory(user / "profile/Eve"));
    // The new name matches the entry being renamed, which must not count as a name already taken.
    EXPECT_TRUE(GameFiles::Rename("profile\\eve", "profile\\EVE")) << "a change of case";
    EXPECT_TRUE(fs::is_directory(user / "profile/EVE"));
    // The target is absent from the user folder, but a name in either folder counts as taken.
    EXPECT_FALSE(GameFiles::Rename("profile\\EVE", "profile\\CID")) << "onto a game folder's entry";
    EXPECT_FALSE(GameFiles::Rename("profile\\Cid", "profile\\Zed")) << "what only the game folder has";

    // These paths can be read through the game folder, but changing them fails because the user
    // folder has no entry of its own.
    EXPECT_FALSE(GameFiles::DeleteFile("profile\\Cid\\profile.dat"));
    EXPECT_FALSE(GameFiles::DeleteFolder("profile\\Cid"));
    EXPECT_FALSE(GameFiles::SetReadOnly("profile\\Cid\\profile.dat", true));
    EXPECT_TRUE(GameFiles::DeleteFolder("profile\\EVE"));
    EXPECT_FALSE(GameFiles::DeleteFolder(""));
    EXPECT_TRUE(fs::is_directory(user.Path()));

    // Removing the user folder's copy of a file shows the game folder's again.
    ASSERT_TRUE(Write("profile\\Ann\\profile.dat", "ann in user"));
    EXPECT_TRUE(GameFiles::DeleteFile("profile\\ANN\\PROFILE.DAT"));
    EXPECT_EQ(Read("profile\\Ann\\profile.dat"), "ann in game");
}

TEST_F(UserFolderTest, MakeFoldersMakesThemWhereWritesLand)
{
    EXPECT_TRUE(GameFiles::MakeFolders("data"));
    EXPECT_TRUE(GameFiles::MakeFolders("profile"));
    // Neither folder has Saves, so both levels are made as spelled here, whereas opening a file
    // for writing would make nothing.
    EXPECT_TRUE(GameFiles::MakeFolders("Saves\\Old"));
    // A folder already there counts as success, unlike with CreateFolder.
    EXPECT_TRUE(GameFiles::MakeFolders("profile")) << "again";
    EXPECT_EQ(user.Tree(), (std::vector<std::string>{"Data", "Saves", "Saves/Old", "profile"}));
    // A plain file holding the name makes the call fail.
    user.WriteFile("flat", "");
    EXPECT_FALSE(GameFiles::MakeFolders("flat"));
    EXPECT_FALSE(GameFiles::MakeFolders("..\\outside"));

    // Without a user folder they are made in the game folder itself.
    TempDir portable;
    // With one argument there is no user folder, and the game folder takes the writes.
    GameFiles::SetRoot(portable.Path());
    EXPECT_TRUE(GameFiles::MakeFolders("profile\\Ann"));
    EXPECT_EQ(portable.Tree(), (std::vector<std::string>{"profile", "profile/Ann"}));
}
