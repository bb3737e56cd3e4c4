/*
 * Runs the game's file functions against a real folder tree on disk. The fixture lays out the same
 * few files before each test; the test passes game paths, mostly with backslashes, in changing
 * case and with Windows-874 bytes, and then looks at the disk through std::filesystem to see what
 * truly happened. The GameFiles calls name no root folder, so the tests depend on the root in
 * force being the fixture's folder. The write listener is shared by the whole process too, and the
 * last test takes it out again.
 */
#include "platform/GameFiles.h"

#include "platform/FolderHandle.h"
#include "support/TempGameFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace
{
// "สมชาย" as the game names it (Windows-874) and as it lies on disk (UTF-8).
const std::string THAI_874 = "\xCA\xC1\xAA\xD2\xC2";
// Five characters, one byte each in Windows-874 and three each in UTF-8: 5 bytes become 15, so a
// resolved path can be longer than the part of the game path it came from.
const std::string THAI_UTF8 = "\xE0\xB8\xAA\xE0\xB8\xA1\xE0\xB8\x8A\xE0\xB8\xB2\xE0\xB8\xA2";

// Google Test builds a new fixture for each test, so what one test renames or deletes is back for
// the next.
class GameFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The names mix their cases in different ways, so that handing the game's spelling
        // straight to a case-sensitive disk would miss them.
        game.WriteFile("Data/Sound/Bomb.WAV", "boom");
        game.WriteFile("Data/mainmenu.gan", "menu");
        game.WriteFile("profile/Ann/profile.dat", "ann");
        game.WriteFile("profile/" + THAI_UTF8 + "/profile.dat", "thai");
        // A plain file beside the profile folders: the listing test needs one entry that is not a
        // folder, and a path that exists but cannot be listed.
        game.WriteFile("profile/nplay.dat", "");
        // Two names that differ only in case can exist on this file system.
        fs::create_directories(game / "Dup");
        // This needs a case-sensitive disk. On another one the call would find Dup and make no
        // second folder.
        fs::create_directories(game / "DUP");
    }

    // The host path below the game folder, or "refused".
    std::string Resolved(const char* gamePath) const
    {
        // Callers compare the result with a path relative to the root, so the random part of the
        // temporary folder's name stays out of the expectations.
        std::string host;
        if (!GameFiles::Resolve(gamePath, host))
            return "refused";
        // The empty path resolves to the root without a slash behind it. The substr below would
        // then start one past the end of the string and throw.
        if (host == game.Path())
            return "";
        // The extra 1 skips the slash after the root: with a root of /tmp/g, /tmp/g/Data gives
        // Data. This relies on the host path starting with the root exactly as Path() spells it.
        return host.substr(game.Path().size() + 1);
    }

    std::vector<std::string> NamesOnDisk(const std::string& folder) const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(game / folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempGameFolder game;
};
} // namespace

// Components are matched one at a time, which is why DATA\NewFile.Txt becomes Data/NewFile.Txt:
// the first is found on disk and takes its case, the second is not and keeps its own. Empty
// components, a leading dot and a trailing separator drop out. For dup both folders match, and DUP
// wins because 'U' (0x55) sorts before 'u' (0x75).
TEST_F(GameFilesTest, ResolvesEachComponentWithoutRegardToCase)
{
    const struct
    {
        const char* gamePath;
        std::string host;
    } cases[] = {
        {"DATA\\SOUND\\BOMB.WAV", "Data/Sound/Bomb.WAV"},
        {"data/sound/bomb.wav", "Data/Sound/Bomb.WAV"},
        {"Data\\Sound\\Bomb.WAV", "Data/Sound/Bomb.WAV"},
        {"data\\MainMenu.GAN", "Data/mainmenu.gan"},
        {"Data\\Sound\\", "Data/Sound"},
        {".\\data\\\\sound", "Data/Sound"},
        {"", ""},
        // What is missing keeps the case it was given, also below a missing folder.
        {"DATA\\NewFile.Txt", "Data/NewFile.Txt"},
        {"Log\\2026_12_18.txt", "Log/2026_12_18.txt"},
        {"data\\Music\\Theme.WAV", "Data/Music/Theme.WAV"},
        {"profile\\"
         "\xCA\xC1\xAA\xD2\xC2"
         "\\PROFILE.DAT",
         "profile/" + THAI_UTF8 + "/profile.dat"},
        // The exact name wins; otherwise the smallest match, whatever the order on disk.
        {"Dup", "Dup"},
        {"DUP", "DUP"},
        {"dup", "DUP"},
        {"dUp", "DUP"},
        // Names that merely look odd are plain names here.
        {"...", "..."},
        {"ab:c", "ab:c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Resolved(c.gamePath), c.host) << c.gamePath;
}

// A ".." is refused wherever it stands, even in data/../Data, which would end inside the game
// folder. One letter before a colon counts as a drive, while ab:c in the test above is a plain
// name. The last path holds 0x81, a byte with no Windows-874 character.
TEST_F(GameFilesTest, RefusesPathsThatCouldLeaveTheGameFolder)
{
    const char* refused[] = {
        "\\Data\\mainmenu.gan", "/etc/passwd",  "C:\\Windows",      "c:data",   "Z:",       "..", "..\\x",
        "data\\..\\..\\etc",    "data/../Data", "profile\\Ann\\..", "a\\..\\b", "\x81name",
    };
    for (const char* path : refused)
    {
        // The other calls are tried with each path as well, since a refusal by Resolve says
        // nothing about whether they heed it.
        EXPECT_EQ(Resolved(path), "refused") << path;
        EXPECT_EQ(GameFiles::Open(path, "rb"), nullptr) << path;
        EXPECT_FALSE(GameFiles::Exists(path)) << path;
        EXPECT_FALSE(GameFiles::CreateFolder(path)) << path;
    }
    std::string host;
    EXPECT_FALSE(GameFiles::Resolve(nullptr, host));
}

TEST_F(GameFilesTest, OpensFilesOnlyAndCreatesThemInTheGivenCase)
{
    FILE* file = GameFiles::Open("DATA\\SOUND\\BOMB.WAV", "rb");
    ASSERT_NE(file, nullptr);
    // Eight zeros, of which the four bytes of the file fill half: the rest end the string for
    // EXPECT_STREQ.
    char bytes[8] = {};
    EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, file), 4u);
    EXPECT_STREQ(bytes, "boom");
    std::fclose(file);

    // On Linux a plain fopen of a folder for reading succeeds and only the reads fail, so null is
    // a rule of Open, not a gift of the system.
    EXPECT_EQ(GameFiles::Open("data", "rb"), nullptr);
    EXPECT_EQ(GameFiles::Open("data\\missing.spr", "rb"), nullptr);
    EXPECT_EQ(GameFiles::Open("Log\\today.txt", "ab"), nullptr) << "no folder is made on the way";

    // The folder exists and is found as Data; the file is new and keeps the case given here.
    file = GameFiles::Open("DATA\\Scores.DAT", "wb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_TRUE(fs::exists(game / "Data/Scores.DAT"));

    EXPECT_TRUE(GameFiles::Exists("data\\scores.dat"));
    EXPECT_FALSE(GameFiles::IsFolder("data\\scores.dat"));
    EXPECT_TRUE(GameFiles::IsFolder("PROFILE\\ann"));
    EXPECT_FALSE(GameFiles::Exists("profile\\Bob"));
}

TEST_F(GameFilesTest, CreatesFoldersOnceInAnyCase)
{
    // True means that this call made the folder. A name that already exists in another case counts
    // as there, so the calls for newguy and ANN give false.
    EXPECT_TRUE(GameFiles::CreateFolder("PROFILE\\NewGuy"));
    EXPECT_TRUE(fs::is_directory(game / "profile/NewGuy"));
    EXPECT_FALSE(GameFiles::CreateFolder("profile\\newguy"));
    EXPECT_FALSE(GameFiles::CreateFolder("profile\\ANN"));
    // Only the last component is made; a missing parent is a failure.
    EXPECT_FALSE(GameFiles::CreateFolder("nowhere\\deeper"));

    // The name is converted on its way to the disk: the three bytes C1 D2 C2 become nine bytes of
    // UTF-8.
    EXPECT_TRUE(GameFiles::CreateFolder(("profile\\" + std::string("\xC1\xD2\xC2")).c_str()));
    EXPECT_TRUE(fs::is_directory(game / "profile/\xE0\xB8\xA1\xE0\xB8\xB2\xE0\xB8\xA2"));
}

TEST_F(GameFilesTest, RenamesWithoutReplacingAnotherEntry)
{
    EXPECT_TRUE(GameFiles::Rename("profile\\ann", "profile\\Bob"));
    EXPECT_TRUE(fs::exists(game / "profile/Bob/profile.dat"));
    EXPECT_FALSE(fs::exists(game / "profile/Ann"));

    // A change of case alone renames; renaming onto itself changes nothing.
    EXPECT_TRUE(GameFiles::Rename("profile\\Bob", "PROFILE\\BOB"));
    EXPECT_TRUE(fs::exists(game / "profile/BOB/profile.dat"));
    EXPECT_FALSE(fs::exists(game / "profile/Bob"));
    EXPECT_TRUE(GameFiles::Rename("profile\\BOB", "profile\\BOB"));
    EXPECT_TRUE(fs::exists(game / "profile/BOB/profile.dat"));

    const std::string thai = "profile\\" + THAI_874;
    // The target exists, so the rename must fail and leave both folders with their own files,
    // which the two reads confirm.
    EXPECT_FALSE(GameFiles::Rename("profile\\BOB", thai.c_str()));
    EXPECT_EQ(game.ReadFile("profile/BOB/profile.dat"), "ann");
    EXPECT_EQ(game.ReadFile("profile/" + THAI_UTF8 + "/profile.dat"), "thai");

    EXPECT_FALSE(GameFiles::Rename("profile\\Nobody", "profile\\Somebody"));
    EXPECT_FALSE(GameFiles::Rename("profile\\BOB", "..\\stolen"));
}

TEST_F(GameFilesTest, DeletesFilesAndEmptyFolders)
{
    // The order matters from here on: the folder can go only after its one file has gone.
    EXPECT_FALSE(GameFiles::DeleteFile("profile\\ann"));
    EXPECT_FALSE(GameFiles::DeleteFolder("profile\\ann"));
    EXPECT_TRUE(GameFiles::DeleteFile("PROFILE\\ANN\\PROFILE.DAT"));
    EXPECT_FALSE(fs::exists(game / "profile/Ann/profile.dat"));
    EXPECT_FALSE(GameFiles::DeleteFile("profile\\ann\\profile.dat"));
    EXPECT_TRUE(GameFiles::DeleteFolder("profile\\ann"));
    EXPECT_FALSE(fs::exists(game / "profile/Ann"));
    // Both paths name the game folder itself, which must stay.
    EXPECT_FALSE(GameFiles::DeleteFolder(""));
    EXPECT_FALSE(GameFiles::DeleteFolder("."));
    EXPECT_TRUE(fs::exists(game.Path()));
}

TEST_F(GameFilesTest, ListsFoldersAsWindows874Names)
{
    // Names that the game cannot spell are left out: no Windows-874 form, not UTF-8, a backslash inside.
    fs::create_directories(game / "profile/Zo\xC3\xAB");
    // A Linux file name may hold any byte but zero and the slash, so this lone E9, the start of a
    // UTF-8 sequence that never ends, can lie on disk.
    fs::create_directories(game / "profile/caf\xE9");
    fs::create_directories(game / "profile/back\\slash");
    fs::create_directories(game / "profile/zed");
    GameFiles::SetReadOnly("profile\\zed", true);

    std::vector<GameFiles::FolderEntry> entries;
    ASSERT_TRUE(GameFiles::ListFolder("PROFILE", entries));
    // The folder holds seven entries by now; the three that cannot be spelled leave four.
    ASSERT_EQ(entries.size(), 4u);
    // Name order without regard to case, Thai after the Latin letters.
    EXPECT_EQ(entries[0].name, "Ann");
    EXPECT_TRUE(entries[0].isFolder);
    EXPECT_FALSE(entries[0].readOnly);
    EXPECT_EQ(entries[1].name, "nplay.dat");
    EXPECT_FALSE(entries[1].isFolder);
    EXPECT_EQ(entries[2].name, "zed");
    EXPECT_TRUE(entries[2].readOnly);
    EXPECT_EQ(entries[3].name, THAI_874);
    EXPECT_TRUE(entries[3].isFolder);

    // The same vector is passed again: the four old entries must be replaced, not added to.
    ASSERT_TRUE(GameFiles::ListFolder("profile\\Ann", entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "profile.dat");

    EXPECT_FALSE(GameFiles::ListFolder("missing", entries));
    // A failed listing also empties the vector, so no caller can take the previous folder's
    // entries for this one's.
    EXPECT_TRUE(entries.empty());
    EXPECT_FALSE(GameFiles::ListFolder("profile\\nplay.dat", entries));
    EXPECT_FALSE(GameFiles::ListFolder("..", entries));
}

TEST_F(GameFilesTest, ReadOnlyAttribute)
{
    const auto writeBits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    ASSERT_TRUE(GameFiles::SetReadOnly("profile\\ANN\\Profile.dat", true));
    EXPECT_EQ(fs::status(game / "profile/Ann/profile.dat").permissions() & writeBits, fs::perms::none);
    ASSERT_TRUE(GameFiles::SetReadOnly("profile\\ann\\profile.dat", false));
    // Marking clears all three write bits, but unmarking is held only to giving the owner's back.
    EXPECT_NE(fs::status(game / "profile/Ann/profile.dat").permissions() & fs::perms::owner_write,
              fs::perms::none);
    EXPECT_FALSE(GameFiles::SetReadOnly("profile\\ann\\missing.dat", true));
}

// The browser build writes its storage back after every frame that told the listener: a change it was not
// told of would be gone after a reload; a read that told it would only cost a needless write-back.
TEST_F(GameFilesTest, TellsTheWriteListenerOfEveryChangeAndOfNoRead)
{
    // Static, so that the listener can count in it without a capture.
    static int told = 0;
    GameFiles::SetWriteListener([] { ++told; });
    const auto openAndClose = [](const char* path, const char* mode)
    {
        if (FILE* file = GameFiles::Open(path, mode))
            std::fclose(file);
    };
    std::vector<GameFiles::FolderEntry> entries;
    std::string host;
    std::string name;
    FolderHandle folder;
    // The rows run in order and build on each other: Bea is made, renamed to Dee and then deleted
    // as Dee. Opening the parent folder of a save already counts as a change.
    const struct
    {
        const char* what;
        std::function<void()> run;
        bool changes;
    } cases[] = {
        {"a read", [&] { openAndClose("profile\\Ann\\profile.dat", "rb"); }, false},
        {"a resolve", [&] { GameFiles::Resolve("profile\\Ann\\profile.dat", host); }, false},
        {"a look", [&] { GameFiles::Exists("profile\\Ann") || GameFiles::IsFolder("profile"); }, false},
        {"a listing", [&] { GameFiles::ListFolder("profile", entries); }, false},
        {"a write", [&] { openAndClose("profile\\Ann\\records.dat", "wb"); }, true},
        {"an append", [&] { openAndClose("profile\\Ann\\profile.dat", "ab"); }, true},
        {"a new folder", [&] { GameFiles::CreateFolder("profile\\Bea"); }, true},
        {"made folders", [&] { GameFiles::MakeFolders("profile\\Cid\\saves"); }, true},
        {"a rename", [&] { GameFiles::Rename("profile\\Bea", "profile\\Dee"); }, true},
        {"a removed file", [&] { GameFiles::DeleteFile("profile\\nplay.dat"); }, true},
        {"a removed folder", [&] { GameFiles::DeleteFolder("profile\\Dee"); }, true},
        {"a read-only mark", [&] { GameFiles::SetReadOnly("profile\\Ann\\profile.dat", false); }, true},
        {"a save's folder", [&] { folder.OpenParentOf("profile\\Ann\\profile.dat", name); }, true},
    };
    for (const auto& c : cases)
    {
        told = 0;
        c.run();
        // Only whether the listener was told matters, not how often; one operation may tell it
        // several times.
        EXPECT_EQ(told > 0, c.changes) << c.what;
    }
    // The listener outlives this test unless it is taken out here.
    GameFiles::SetWriteListener(nullptr);
}
