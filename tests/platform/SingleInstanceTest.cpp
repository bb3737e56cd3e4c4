#include "platform/SingleInstance.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
// Locks and sockets go to a runtime folder of the test's own, so parallel tests never meet.
class SingleInstanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
        std::filesystem::create_directories(games.Path() + "/one");
        std::filesystem::create_directories(games.Path() + "/two");
    }

    TempDir runtime;
    TempDir games;
};
} // namespace

TEST_F(SingleInstanceTest, ASecondStartKnocksAndGivesWay)
{
    SingleInstance first;
    ASSERT_EQ(first.Claim(games / "one"), 1);
    EXPECT_EQ(first.TakeRaiseRequest(), 0);

    SingleInstance second;
    EXPECT_EQ(second.Claim(games / "one"), 0);
    EXPECT_EQ(first.TakeRaiseRequest(), 1);
    EXPECT_EQ(first.TakeRaiseRequest(), 0);

    // The same folder named another way is the same game.
    SingleInstance third;
    EXPECT_EQ(third.Claim(games.Path() + "/two/../one/"), 0);
    EXPECT_EQ(first.TakeRaiseRequest(), 1);
}

TEST_F(SingleInstanceTest, OtherFoldersRunSideBySide)
{
    SingleInstance one;
    SingleInstance two;
    EXPECT_EQ(one.Claim(games / "one"), 1);
    EXPECT_EQ(two.Claim(games / "two"), 1);
}

TEST_F(SingleInstanceTest, TheFolderIsFreeOnceTheFirstCopyEnds)
{
    {
        SingleInstance first;
        ASSERT_EQ(first.Claim(games / "one"), 1);
        EXPECT_FALSE(std::filesystem::is_empty(runtime.Path()));
    }
    // The copy that ended leaves neither its lock nor its socket behind.
    EXPECT_TRUE(std::filesystem::is_empty(runtime.Path()));
    SingleInstance next;
    EXPECT_EQ(next.Claim(games / "one"), 1);
    // The socket left by the copy before is replaced, so the next start can still knock.
    SingleInstance later;
    EXPECT_EQ(later.Claim(games / "one"), 0);
    EXPECT_EQ(next.TakeRaiseRequest(), 1);
}

TEST_F(SingleInstanceTest, WithoutARuntimeFolderTheTemporaryFolderHoldsTheLock)
{
    TempDir temp;
    unsetenv("XDG_RUNTIME_DIR");
    setenv("TMPDIR", temp.Path().c_str(), 1);
    SingleInstance first;
    SingleInstance second;
    EXPECT_EQ(first.Claim(games / "one"), 1);
    EXPECT_EQ(second.Claim(games / "one"), 0);
    EXPECT_EQ(first.TakeRaiseRequest(), 1);
    // The shared temporary folder names the user, so two users' copies never meet.
    int named = 0;
    const std::string stem = "tandoval-" + std::to_string(getuid()) + "-";
    for (const auto& entry : std::filesystem::directory_iterator(temp.Path()))
        named += entry.path().filename().string().rfind(stem, 0) == 0 ? 1 : 0;
    EXPECT_EQ(named, 2); // the lock and the socket
    unsetenv("TMPDIR");
}
