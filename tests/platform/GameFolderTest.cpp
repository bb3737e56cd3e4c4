/*
 * Checks how the game picks its working directory at the start and where it puts the files it
 * writes. GameFolder::Enter is given the game's own folder, looks for the data there and in the
 * current directory, and for an installed game also sets up a user folder below XDG_DATA_HOME or
 * HOME. All of this acts on state of the whole process, so the fixture saves the directory and the
 * root, points the environment at temporary folders and puts everything back afterwards.
 */
#include "platform/GameFolder.h"

#include "platform/GameFiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Sets an environment variable for the test's time (or unsets it) and puts the old value back.
class ScopedEnv
{
public:
    // A null value unsets the variable.
    ScopedEnv(const char* name, const char* value) : name(name)
    {
        // Copied before the change below, because setenv and unsetenv may invalidate the pointer
        // that getenv returns.
        if (const char* old = std::getenv(name))
            previous = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Objects for the same variable can be nested: they end in reverse order, so each puts back
    // what it found.
    ~ScopedEnv()
    {
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    // The pointer is kept, not the text, so the name must outlive the object; string literals do.
    const char* name;
    // Empty means the variable was unset, which differs from set to an empty string.
    std::optional<std::string> previous;
};

// Starts in a folder that is not the game's, as a launcher or a desktop menu would; the home is a temporary
// folder so that nothing is made in the real one.
class GameFolderTest : public ::testing::Test
{
protected:
    GameFolderTest() : previousRoot(GameFiles::Root()), previousFolder(fs::current_path())
    {
        fs::current_path(elsewhere.Path());
    }
    ~GameFolderTest() override
    {
        // The destructor's body runs before the members are destroyed, so the process has left the
        // temporary folder by the time that is removed.
        fs::current_path(previousFolder);
        GameFiles::SetRoot(previousRoot);
    }

    // The system reports this path with symbolic links resolved, so comparing it with Path() needs
    // a temporary path without any.
    static std::string Here() { return fs::current_path().string(); }

    TempDir game;
    TempDir elsewhere;
    TempDir home;
    // Uses home, so it must be declared after it.
    ScopedEnv homeVariable{"HOME", home.Path().c_str()};
    // Unset, or a value from the tester's own session would win over HOME.
    ScopedEnv dataVariable{"XDG_DATA_HOME", nullptr};

private:
    std::string previousRoot;
    fs::path previousFolder;
};
} // namespace

TEST_F(GameFolderTest, ChangesToItsOwnFolderOnlyWhenTheWorkingDirectoryHoldsNoGameData)
{
    // Data in the current directory wins even when the game's folder has some too, as the second
    // row shows. With none in either place, Enter gives 0 and the directory stays.
    const struct
    {
        bool dataHere;
        bool dataInGame;
        bool endsInGame;
        int result;
    } cases[] = {
        {false, true, true, 1},
        {true, true, false, 1},
        {true, false, false, 1},
        {false, false, false, 0},
    };
    for (const auto& c : cases)
    {
        // The folders outlive a row, so both are cleared before the next one is laid out.
        fs::remove_all(game / "Data");
        fs::remove_all(elsewhere / "DATA");
        if (c.dataInGame)
            game.WriteFile("Data/puzzle.gan", "p");
        // In capitals, so the search for the data has to ignore case as well.
        if (c.dataHere)
            elsewhere.WriteFile("DATA/PUZZLE.GAN", "p");
        // The first row ends in the game's folder; each row has to start from outside it.
        fs::current_path(elsewhere.Path());

        EXPECT_EQ(GameFolder::Enter(game.Path()), c.result) << c.dataHere << c.dataInGame;
        EXPECT_EQ(Here(), c.endsInGame ? game.Path() : elsewhere.Path()) << c.dataHere << c.dataInGame;
        EXPECT_EQ(GameFiles::Root(), ".");
        EXPECT_EQ(GameFiles::UserFolder(), "") << "not installed";
    }
    // A folder named like the data file is no game data.
    fs::remove_all(game / "Data");
    fs::create_directories(game / "Data/puzzle.gan");
    // The last row left no data in either place and the process in elsewhere, so only the folder
    // just made could be mistaken for the data.
    EXPECT_EQ(GameFolder::Enter(game.Path()), 0);
    EXPECT_EQ(Here(), elsewhere.Path());
    EXPECT_EQ(home.Tree(), std::vector<std::string>{}) << "a game that is not installed writes in place";
}

TEST_F(GameFolderTest, AnInstalledGameMakesItsUserFolderWithTheFoldersItWritesInto)
{
    game.WriteFile("Data/puzzle.gan", "p");
    // This file beside the data marks an installed game; it is empty, so its presence alone
    // counts.
    game.WriteFile("Installed.txt", "");
    // Read-only or not, an installed folder is never written; root could write there anyway.
    fs::permissions(game.Path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const std::string user = home / ".local/share/tandoval";

    EXPECT_EQ(GameFolder::Enter(game.Path()), 1);
    EXPECT_EQ(Here(), game.Path());
    EXPECT_EQ(GameFiles::UserFolder(), user);
    EXPECT_EQ(home.Tree(),
              (std::vector<std::string>{".local", ".local/share", ".local/share/tandoval",
                                        ".local/share/tandoval/Data", ".local/share/tandoval/profile"}));
    // The game's folder has no profile folder at all; the new one lands in the user folder made by
    // Enter.
    EXPECT_TRUE(GameFiles::CreateFolder("profile\\Ann"));
    EXPECT_TRUE(fs::is_directory(user + "/profile/Ann"));
    EXPECT_EQ(game.Tree(), (std::vector<std::string>{"Data", "Data/puzzle.gan", "Installed.txt"}));

    // A second start finds everything in place.
    EXPECT_EQ(GameFolder::Enter(game.Path()), 1);
    EXPECT_TRUE(fs::is_directory(user + "/profile/Ann"));
    // Without write permission on the folder its entries could not be removed when the test cleans
    // up.
    fs::permissions(game.Path(), fs::perms::owner_all, fs::perm_options::add);
}

TEST_F(GameFolderTest, TheUserFolderFollowsXdgDataHome)
{
    // An empty or relative value counts as unset and falls back to HOME.
    const struct
    {
        const char* dataHome;
        std::string folder;
    } cases[] = {
        {nullptr, home / ".local/share/tandoval"},
        {"", home / ".local/share/tandoval"},
        {"relative/data", home / ".local/share/tandoval"},
        {"/srv/players/ann", "/srv/players/ann/tandoval"},
    };
    for (const auto& c : cases)
    {
        ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(GameFolder::UserDataFolder(), c.folder) << (c.dataHome ? c.dataHome : "unset");
    }

    // This folder does not exist yet, so Enter has to make it along with those below it.
    const std::string data = elsewhere / "xdg";
    ScopedEnv dataHome("XDG_DATA_HOME", data.c_str());
    game.WriteFile("Data/puzzle.gan", "p");
    game.WriteFile("Installed.txt", "");
    EXPECT_EQ(GameFolder::Enter(game.Path()), 1);
    EXPECT_EQ(GameFiles::UserFolder(), data + "/tandoval");
    EXPECT_TRUE(fs::is_directory(data + "/tandoval/profile"));
}

TEST_F(GameFolderTest, WithoutAPlaceForItsFilesAnInstalledGameSaysSo)
{
    game.WriteFile("Data/puzzle.gan", "p");
    game.WriteFile("Installed.txt", "");
    // No folder can be made below a file, not even by root, so this fails on every machine.
    elsewhere.WriteFile("taken", "a file where the data folder would go");
    ScopedEnv dataHome("XDG_DATA_HOME", (elsewhere / "taken").c_str());
    // The data is there and the result is still 0, so 0 does not always mean that the data was not
    // found.
    EXPECT_EQ(GameFolder::Enter(game.Path()), 0);
    EXPECT_EQ(GameFiles::UserFolder(), elsewhere / "taken/tandoval") << "still never the game folder";
    EXPECT_FALSE(GameFiles::CreateFolder("profile\\Ann"));
    EXPECT_EQ(game.Tree(), (std::vector<std::string>{"Data", "Data/puzzle.gan", "Installed.txt"}));
}

TEST(GameFolder, ExecutableFolderHoldsTheRunningBinary)
{
    const std::string folder = GameFolder::ExecutableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder[0], '/');
    // The name is that of the test program itself and must follow it if the program is renamed.
    EXPECT_TRUE(fs::exists(folder + "/tests_platform"));
}
