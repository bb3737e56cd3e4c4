/*
 * Checks how a player's name becomes a folder below "profile", which names a player may take, and
 * how the current player is kept in "profile/nplay.dat". The tests of names alone run through
 * tables of cases and touch no files. The others work in the fixture's game folder and compare
 * return values, file bytes and the folder tree, so a call that fails is also shown to have
 * changed nothing.
 */
#include "PlayerDataFixture.h"

#include "platform/GameFiles.h"
#include "playerdata/ProfileFolder.h"

#include <string>

namespace
{
// Uses the stored length, so a NUL inside a String stays visible in the comparison.
std::string S(const String& s)
{
    return std::string(s.CStr(), static_cast<size_t>(s.Length()));
}

using ProfileFolderTest = PlayerDataTest;
} // namespace

// An empty path means the name was refused. Names made of dots alone and names holding a slash,
// backslash or colon are refused, while a dot or a space among other characters is allowed.
TEST(ProfileFolder, OnlyPlainFolderNamesBecomePaths)
{
    struct Case
    {
        const char* name;
        const char* folder;
    } const cases[] = {
        {"Ann", "profile\\Ann"},
        {".Ann", "profile\\.Ann"},
        {"A.n n", "profile\\A.n n"},
        {"", ""},
        {".", ""},
        {"..", ""},
        {"...", ""},
        {"a\\b", ""},
        {"..\\x", ""},
        {"a/b", ""},
        {"/", ""},
        {"c:", ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(S(ProfileFolder(c.name)), c.folder) << c.name;
        // A path is empty exactly when the name is refused, so the expected folder also gives the
        // answer expected here.
        EXPECT_EQ(IsPlainFolderName(c.name), *c.folder != '\0') << c.name;
    }
    // A name from a damaged "nplay.dat" may hold a NUL: its path would end there, in another player's folder.
    EXPECT_EQ(S(ProfileFolder(String("Ann\0x", 5))), "");
    // A NUL at the very end is refused too, although no characters follow it.
    EXPECT_EQ(S(ProfileFile(String("Ann\0", 4), "profile.dat")), "");
    EXPECT_EQ(S(ProfileFile("Ann", "profile.dat")), "profile\\Ann\\profile.dat");
    EXPECT_EQ(S(ProfileFile("", "profile.dat")), "");
    EXPECT_EQ(S(ProfileFile("../x", "storycontinue.dat")), "");
}

// Two separate answers are checked. "nplay.dat" and its ".tmp" forms, in either case, are refused
// as player and as folder, because the current player's file lives in the same place. Length
// matters only for players: 32 bytes pass and 33 do not, yet 33 still make a folder. Bytes count
// rather than visible letters, so the Thai name of one letter and 31 marks is already at the
// limit.
TEST(ProfileFolder, PlayerNamesMakeAFolderAndTakeNoFilesPlace)
{
    const std::string thai32 = "\xA1" + std::string(31, '\xD1'); // a letter and 31 marks above it
    struct Case
    {
        std::string name;
        bool player;
        bool folder;
    } const cases[] = {
        {"Ann", true, true},
        {"nplay.dat", false, false},
        {"NPlay.DAT", false, false},
        {"nplay.dat.tmp", false, false},
        {"nplay.dat.tmp3", false, false},
        {"nplay.da", true, true},
        {"my nplay.dat", true, true},
        {std::string(32, 'x'), true, true},
        {std::string(33, 'x'), false, true},
        {thai32, true, true},
        {thai32 + "\xD1", false, true},
        {"", false, false},
        {"..", false, false},
        {"a/b", false, false},
    };
    for (const Case& c : cases)
    {
        // Passes the length explicitly, so the String gets exactly the bytes of the case.
        const String name(c.name.data(), static_cast<int32_t>(c.name.size()));
        EXPECT_EQ(IsPlayerName(name), c.player) << c.name;
        EXPECT_EQ(ProfileFolder(name).IsEmpty(), !c.folder) << c.name;
    }
}

// A new name (except -1) may take no player's folder; a renamed one (except its own place) may take another
// case of its own name.
TEST(ProfileFolder, ANameIsTakenByAnyOtherPlayerOfTheSameFolderName)
{
    Array<String> names;
    names.Append("Ann");
    names.Append("Bob");
    names.Append("\xA1\xD1");
    struct Case
    {
        const char* name;
        int32_t except;
        bool taken;
    } const cases[] = {
        {"Ann", -1, true}, {"ann", -1, true},      {"ANN", -1, true},   {"Anne", -1, false},
        {"An", -1, false}, {"\xA1\xD1", -1, true}, {"\xA1", -1, false}, {"", -1, false},
        {"ANN", 0, false}, {"ann", 1, true},       {"bob", 1, false},   {"Bob", 0, true},
    };
    // "ann" is taken when entry 1 is excepted, since it still matches "Ann" at entry 0; "ANN" is
    // free when entry 0 is excepted, since that was its one match. Whole names are compared, so
    // "An" and "Anne" are both free beside "Ann".
    for (const Case& c : cases)
        EXPECT_EQ(IsNameTaken(names, c.name, c.except), c.taken) << c.name << " " << c.except;
}

TEST_F(ProfileFolderTest, FolderChangesThatFailChangeNothingAndAreLogged)
{
    StartLog();
    EXPECT_EQ(CreateProfileFolder("Ann"), 1);
    EXPECT_TRUE(GameFiles::IsFolder("profile\\Ann"));
    game.WriteFile("profile/Ann/profile.dat", "Ann's");
    // A plain file where a player's folder would go; it has to block "ZED" although the case
    // differs.
    game.WriteFile("profile/Zed", "a file");
    // The lambdas capture nothing, because LoggedFailure holds a plain function pointer and a
    // capturing lambda does not convert to one.
    ExpectFailuresLogged({
        {"another case of a player", [] { return CreateProfileFolder("aNN"); },
         "Can't make folder: profile\\aNN"},
        {"a file in the way", [] { return CreateProfileFolder("ZED"); }, "Can't make folder: profile\\ZED"},
        {"a reserved name", [] { return CreateProfileFolder("nplay.dat"); }, "Can't make folder: profile"},
        {"onto another player", [] { return RenameProfileFolder("Zed", "ann"); },
         "Can't rename folder: profile\\Zed to profile\\ann"},
        {"a missing player", [] { return RenameProfileFolder("Bob", "Cy"); },
         "Can't rename folder: profile\\Bob to profile\\Cy"},
    });
    const std::vector<std::string> kept = {"Log", "profile", "profile/Ann", "profile/Ann/profile.dat",
                                           "profile/Zed"};
    std::vector<std::string> tree = Tree();
    // Tree is sorted, so index 0 is "Log" and index 1 the file inside it. It is dropped before the
    // comparison, which then needs no log file name.
    tree.erase(tree.begin() + 1); // the day's log file
    EXPECT_EQ(tree, kept);
    // Another case of its own name is the same folder under a new name.
    EXPECT_EQ(RenameProfileFolder("Ann", "ANN"), 1);
    // The content is found under the new case, so the rename moved the folder instead of making an
    // empty one.
    EXPECT_EQ(game.ReadFile("profile/ANN/profile.dat"), "Ann's");
}

TEST_F(ProfileFolderTest, CurrentPlayerIsSavedAsItsStreamFormAndLoadedBack)
{
    game.WriteFile("profile/nplay.dat", "old");
    EXPECT_EQ(SaveCurrentPlayer("Ann"), 1);
    // Four bytes of length, then three letters. The explicit 7 is needed because the literal
    // contains NULs, and it is split because \x takes in all hex digits that follow, of which the
    // A of "Ann" would be one.
    EXPECT_EQ(game.ReadFile("profile/nplay.dat"), std::string("\x03\x00\x00\x00"
                                                              "Ann",
                                                              7));
    EXPECT_EQ(Tree(), (std::vector<std::string>{"profile", "profile/nplay.dat"}));

    String name;
    EXPECT_EQ(LoadCurrentPlayer(name), 1);
    EXPECT_EQ(S(name), "Ann");
}

// An empty name is stored as a length of 0 and nothing else. Loading it returns 1, whereas a
// missing file returns 0, so the two cases can be told apart.
TEST_F(ProfileFolderTest, NoCurrentPlayerIsStoredAsAnEmptyName)
{
    game.WriteFile("profile/nplay.dat", Name("Ann"));
    EXPECT_EQ(SaveCurrentPlayer(""), 1);
    EXPECT_EQ(game.ReadFile("profile/nplay.dat"), Fields({0}));
    String name;
    EXPECT_EQ(LoadCurrentPlayer(name), 1);
    EXPECT_EQ(S(name), "");
}

TEST_F(ProfileFolderTest, WithoutTheProfileFolderNothingIsWritten)
{
    EXPECT_EQ(SaveCurrentPlayer("Ann"), 0);
    EXPECT_TRUE(Tree().empty());
    // A starting value other than empty shows that a failed load leaves the caller's name alone.
    String name("kept");
    EXPECT_EQ(LoadCurrentPlayer(name), 0);
    EXPECT_EQ(S(name), "kept");
}

// A file that exists loads with 1, however damaged. The length is limited to the bytes that
// remain: 1000 with three bytes left gives "Ann". A negative length gives an empty name even
// though bytes follow it.
TEST_F(ProfileFolderTest, DamagedCurrentPlayerFiles)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* name;
    } const cases[] = {
        {"empty file", "", ""},
        {"short length", std::string("\x03\x00", 2), ""},
        {"negative length", Fields({0xFFFFFFFFu}) + "Ann", ""},
        {"name cut at the end", Fields({1000}) + "Ann", "Ann"},
        {"huge length", Fields({0x7FFFFFFFu}) + "Bo", "Bo"},
    };
    for (const Case& c : cases)
    {
        game.WriteFile("profile/nplay.dat", c.bytes);
        String name;
        EXPECT_EQ(LoadCurrentPlayer(name), 1) << c.what;
        EXPECT_EQ(S(name), c.name) << c.what;
    }
}
