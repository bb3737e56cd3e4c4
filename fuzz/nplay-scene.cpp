// "profile\nplay.dat", the current player, through the scenes that use the name, as someone else's file may
// reach it: read as the game reads it at start, then the main menu (which looks for that player's saved
// games) and the profile selection (which lists the profiles and marks the current one), a few frames each.
// The user folder holds one profile, so that the list is not empty.
#include "FuzzGame.h"

#include "playerdata/ProfileFolder.h"

namespace
{
constexpr int FRAMES = 3;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static GameStage stage({"data\\mainmenu.gan", "data\\Continue.gan", "data\\CURSOR.spr",
                            "data\\SelectProfile.gan", "data\\SelectProfileList.gan"});
    static const bool planted = (stage.user.WriteFile("profile/Ann/profile.dat", ""), true);
    (void)planted;
    GameSharedData& shared = stage.Shared();
    stage.user.WriteFile("profile/nplay.dat", FuzzBytes(data, size));

    FUZZ_CHECK(LoadCurrentPlayer(shared.playerName) == 1);
    stage.Visit("SCENE_MAIN_MENU", FRAMES);
    stage.Visit("SCENE_SELECT_PROFILE", FRAMES);
    return 0;
}
