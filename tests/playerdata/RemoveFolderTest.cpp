/*
 * Checks that removing a player's folder takes all that is in it, read-only entries included,
 * while other players, files behind links and the files of an installed game stay. Each test
 * builds a small tree, calls RemoveFolder and compares the result, the remaining paths and, where
 * it matters, their permissions. The fixture collects the text of message boxes, so reported
 * failures can be compared as well. Root passes most permission checks, so the test of refused
 * access runs the removal as another user through ActingAs.
 */
#include "PlayerDataFixture.h"

#include "platform/MessageBox.h"
#include "playerdata/RemoveFolder.h"

#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
// Serves as group id too: GiveTo and ActingAs pass the same number for both.
const uid_t NOBODY = 65534;

class RemoveFolderTest : public PlayerDataTest
{
protected:
    RemoveFolderTest()
    {
        MessageBox::SetRecorder([this](const std::string& text, const std::string&)
                                { messages.push_back(text); });
    }
    // The recorder holds a pointer to this fixture, so it must be taken away before the fixture is
    // gone.
    ~RemoveFolderTest() override { MessageBox::SetRecorder(nullptr); }

    std::vector<std::string> Messages() const { return messages; }
    // ASSERT_EQ leaves just this helper, not the calling test, which goes on with the failure
    // recorded. chmod follows links, so the name should be a real file or folder.
    void SetMode(const std::string& name, mode_t mode) const
    {
        ASSERT_EQ(chmod(Host(name).c_str(), mode), 0);
    }
    // The target is stored as given; a relative one is resolved from the folder that holds the
    // link, not from the game folder.
    void Link(const std::string& target, const std::string& name) const
    {
        ASSERT_EQ(symlink(target.c_str(), Host(name).c_str()), 0);
    }
    // Changes the owner of a link itself, so giving away "profile/Ann/link" leaves the owner of
    // "outside.dat" as it is. Handing files to another user needs root.
    void GiveTo(const std::string& name, uid_t user) const
    {
        ASSERT_EQ(lchown(Host(name).c_str(), user, user), 0);
    }

    std::vector<std::string> messages;
};

// An installed game: its game folder is only read, what the game writes goes to the user folder.
class InstalledRemoveFolderTest : public RemoveFolderTest
{
protected:
    // The base fixture has already made the game folder the root. The second folder can be added
    // here because members exist before the constructor's body runs; the base destructor restores
    // the earlier root.
    InstalledRemoveFolderTest() { GameFiles::SetRoot(game.Path(), user.Path()); }

    TempDir user;
};

// Runs as another user, so that permissions block what they block for a player, even under root.
class ActingAs
{
public:
    explicit ActingAs(uid_t user)
    {
        // With size 0, getgroups just returns the number of groups; the second call fetches them
        // for the destructor. A failure, -1, gives an empty list.
        const int count = getgroups(0, nullptr);
        groups.resize(static_cast<size_t>(count > 0 ? count : 0));
        getgroups(count, groups.data());
        const gid_t group = user;
        // The user must change last: once the process is no longer root, it may not change its
        // groups. Replacing the group list keeps root's other groups from granting access. The
        // first step that fails stops the rest and leaves acting false.
        acting = setgroups(1, &group) == 0 && setegid(group) == 0 && seteuid(user) == 0;
    }
    // Just the effective ids were switched, so the process may become root again. The user has to
    // come back first, since restoring the group and the group list needs root.
    ~ActingAs()
    {
        // Back to root: every step is undone whatever part of the switch succeeded.
        [[maybe_unused]] const int user = seteuid(0);
        [[maybe_unused]] const int group = setegid(0);
        setgroups(groups.size(), groups.data());
    }
    bool Acting() const { return acting; }

private:
    std::vector<gid_t> groups;
    bool acting = false;
};
} // namespace

// Covers links to a folder, to a file, by relative path and to nothing. Each has to go as an entry
// of the folder it lies in, without being followed.
TEST_F(RemoveFolderTest, RemovesAProfileWithReadOnlyFilesSubFoldersAndLinks)
{
    game.WriteFile("profile/Ann/profile.dat", "records");
    game.WriteFile("profile/Ann/storycontinue.dat", "saved game");
    game.WriteFile("profile/Ann/sub/deep.dat", "deep");
    game.WriteFile("profile/Ann/sub/inner/deeper.dat", "deeper");
    game.WriteFile("profile/Bob/profile.dat", "other player");
    game.WriteFile("outside/keep.dat", "not ours");
    SetMode("profile/Ann/storycontinue.dat", 0444);
    SetMode("profile/Ann/sub/deep.dat", 0400);
    // For a user other than root, a folder with mode 0000 can be neither listed nor searched, so
    // its mode has to change before "deeper.dat" can go.
    SetMode("profile/Ann/sub/inner", 0000);
    SetMode("profile/Ann/sub", 0500);
    SetMode("outside/keep.dat", 0444);
    // Neither mode outside has a write bit, so permissions granted through a link would show in
    // the checks below.
    SetMode("outside", 0555);
    Link(Host("outside"), "profile/Ann/folder link");
    Link(Host("outside/keep.dat"), "profile/Ann/sub/file link");
    // Two levels up from "profile/Ann" is the game folder, so this leads to the same "outside" as
    // the absolute link.
    Link("../../outside", "profile/Ann/relative link");
    Link(Host("nowhere"), "profile/Ann/dangling link");

    EXPECT_EQ(RemoveFolder("profile\\Ann"), 1);
    EXPECT_EQ(Tree(), (std::vector<std::string>{"outside", "outside/keep.dat", "profile", "profile/Bob",
                                                "profile/Bob/profile.dat"}));
    // Nothing behind a link was changed, not even its permissions.
    EXPECT_EQ(game.ReadFile("outside/keep.dat"), "not ours");
    EXPECT_EQ(ModeOf("outside/keep.dat"), 0444u);
    EXPECT_EQ(ModeOf("outside"), 0555u);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(RemoveFolderTest, TheFolderIsFoundWithoutRegardToCase)
{
    game.WriteFile("Profile/Ann/PROFILE.DAT", "records");
    EXPECT_EQ(RemoveFolder("PROFILE\\ann"), 1);
    // Both parts of the path differ in case from the names on disk. The parent stays, even though
    // it is now empty.
    EXPECT_EQ(Tree(), std::vector<std::string>{"Profile"});
}

// Removing the link counts as success and returns 1, although the folder it leads to keeps its
// file.
TEST_F(RemoveFolderTest, AProfileThatIsALinkLosesOnlyTheLink)
{
    game.WriteFile("outside/keep.dat", "not ours");
    game.WriteFile("profile/nplay.dat", "");
    Link(Host("outside"), "profile/Ann");
    EXPECT_EQ(RemoveFolder("profile\\Ann"), 1);
    EXPECT_EQ(Tree(),
              (std::vector<std::string>{"outside", "outside/keep.dat", "profile", "profile/nplay.dat"}));
}

// Besides a missing folder and a plain file, these paths include forms that would name the profile
// folder itself or the game folder above it, such as "profile\\." and "profile\\..". They are
// refused with 0 and without a message box.
TEST_F(RemoveFolderTest, WhatIsNotAFolderIsLeftAlone)
{
    game.WriteFile("profile/nplay.dat", "");
    for (const char* path : {"profile\\Ann", "profile\\nplay.dat", "", ".", "profile\\.", "profile\\",
                             "..\\profile", "profile\\.."})
        EXPECT_EQ(RemoveFolder(path), 0) << path;
    EXPECT_EQ(Tree(), (std::vector<std::string>{"profile", "profile/nplay.dat"}));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(RemoveFolderTest, PermissionsAreChangedWhereThePlayerMayAndReportedWhereNot)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to act as a player whose files another user partly owns";
    // Ann's folder is the player's own, read-only throughout; "locked" belongs to someone else.
    game.WriteFile("profile/Ann/storycontinue.dat", "saved game");
    game.WriteFile("profile/Ann/sub/deep.dat", "deep");
    game.WriteFile("profile/Ann/locked/keep.dat", "someone else's");
    game.WriteFile("profile/Ann/locked/mine.dat", "the player's, in someone else's folder");
    game.WriteFile("outside.dat", "not ours");
    Link(Host("outside.dat"), "profile/Ann/link");
    for (const char* name : {"profile", "profile/Ann", "profile/Ann/storycontinue.dat", "profile/Ann/sub",
                             "profile/Ann/sub/deep.dat", "profile/Ann/link", "profile/Ann/locked/mine.dat"})
        GiveTo(name, NOBODY);
    // The other user has to be able to pass through the game folder to reach "profile".
    SetMode(".", 0755);
    SetMode("profile", 0755);
    SetMode("profile/Ann/storycontinue.dat", 0444);
    SetMode("profile/Ann/sub/deep.dat", 0400);
    SetMode("profile/Ann/sub", 0500);
    SetMode("profile/Ann", 0500);
    SetMode("profile/Ann/locked/keep.dat", 0644);
    SetMode("profile/Ann/locked/mine.dat", 0444);
    SetMode("profile/Ann/locked", 0755);
    SetMode("outside.dat", 0444);

    // Declared outside the block, so that the checks run after the destructor of ActingAs has
    // switched back to root.
    int removed = -1;
    {
        ActingAs player(NOBODY);
        if (!player.Acting())
            GTEST_SKIP() << "cannot switch to another user here";
        removed = RemoveFolder("profile\\Ann");
    }
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(Tree(),
              (std::vector<std::string>{"outside.dat", "profile", "profile/Ann", "profile/Ann/locked",
                                        "profile/Ann/locked/keep.dat", "profile/Ann/locked/mine.dat"}));
    // The player's own entries were made writable (folders also searchable) so that they could go; one of
    // them stays only because its folder is not the player's.
    EXPECT_EQ(ModeOf("profile/Ann"), 0700u);
    // The owner's write bit is added and the rest kept: 0444 becomes 0644. For the folder above,
    // 0500 became 0700.
    EXPECT_EQ(ModeOf("profile/Ann/locked/mine.dat"), 0644u);
    EXPECT_EQ(ModeOf("profile/Ann/locked"), 0755u);
    EXPECT_EQ(ModeOf("outside.dat"), 0444u);
    // Taking ownership and granting access fail for "locked" and for its file; each failure is shown once.
    const std::string denied = "Error in SetFileSecurity Error No : 1";
    // Two failed steps for each of two entries make four messages. "mine.dat" adds none, since
    // changing its own mode succeeded.
    EXPECT_EQ(Messages(), (std::vector<std::string>{denied, denied, denied, denied}));
}

// Both folders hold a profile for Ann, in different case, and Cid exists just in the game folder.
// A path must be matched against the user folder alone, even when the game folder has a fitting
// name.
TEST_F(InstalledRemoveFolderTest, OnlyTheUserFoldersProfileIsRemoved)
{
    game.WriteFile("profile/Ann/profile.dat", "records shipped with the game");
    game.WriteFile("profile/Cid/profile.dat", "cid");
    user.WriteFile("profile/ann/profile.dat", "records");
    user.WriteFile("profile/ann/sub/storycontinue.dat", "saved game");
    // Calls chmod directly, because SetMode takes its names from the game folder and not from the
    // user folder.
    ASSERT_EQ(chmod((user / "profile/ann/sub/storycontinue.dat").c_str(), 0444), 0);
    ASSERT_EQ(chmod((user / "profile/ann/sub").c_str(), 0500), 0);
    const std::vector<std::string> gameBefore = game.Snapshot();

    EXPECT_EQ(RemoveFolder("PROFILE\\ANN"), 1);
    EXPECT_EQ(user.Tree(), std::vector<std::string>{"profile"});
    EXPECT_EQ(RemoveFolder("profile\\Cid"), 0) << "the game folder's are never removed";
    // The user's copy is gone by now, so the name fits just the shipped folder, which must not be
    // taken in its place.
    EXPECT_EQ(RemoveFolder("profile\\Ann"), 0);
    EXPECT_EQ(game.Snapshot(), gameBefore);
    EXPECT_EQ(user.Tree(), std::vector<std::string>{"profile"});
    EXPECT_TRUE(messages.empty());
}
