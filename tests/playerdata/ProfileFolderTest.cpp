#include "PlayerDataFixture.h"

#include "playerdata/ProfileFolder.h"

#include <string>

namespace
{
std::string S(const String& s)
{
    return std::string(s.CStr(), static_cast<size_t>(s.Length()));
}

using ProfileFolderTest = PlayerDataTest;
} // namespace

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
        EXPECT_EQ(IsPlainFolderName(c.name), *c.folder != '\0') << c.name;
    }
    // A name from a damaged "nplay.dat" may hold a NUL: its path would end there, in another player's folder.
    EXPECT_EQ(S(ProfileFolder(String("Ann\0x", 5))), "");
    EXPECT_EQ(S(ProfileFile(String("Ann\0", 4), "profile.dat")), "");
    EXPECT_EQ(S(ProfileFile("Ann", "profile.dat")), "profile\\Ann\\profile.dat");
    EXPECT_EQ(S(ProfileFile("", "profile.dat")), "");
    EXPECT_EQ(S(ProfileFile("../x", "storycontinue.dat")), "");
}

TEST_F(ProfileFolderTest, CurrentPlayerIsSavedAsItsStreamFormAndLoadedBack)
{
    game.WriteFile("profile/nplay.dat", "old");
    EXPECT_EQ(SaveCurrentPlayer("Ann"), 1);
    EXPECT_EQ(game.ReadFile("profile/nplay.dat"), std::string("\x03\x00\x00\x00"
                                                              "Ann",
                                                              7));
    EXPECT_EQ(Tree(), (std::vector<std::string>{"profile", "profile/nplay.dat"}));

    String name;
    EXPECT_EQ(LoadCurrentPlayer(name), 1);
    EXPECT_EQ(S(name), "Ann");
}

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
    String name("kept");
    EXPECT_EQ(LoadCurrentPlayer(name), 0);
    EXPECT_EQ(S(name), "kept");
}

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
