// "profile\nplay.dat", the current player, through the scenes that use the name, as someone else's file may
// reach it: read as the game reads it at start, then the main menu, drawn once it has faded in, where a click
// on the story mode looks for that player's saved game, and the profile selection (which lists the profiles
// and marks the current one), a few frames each. The user folder holds one profile with a saved game, so that
// the list is not empty and the name "Ann" finds the game.
#include "FuzzGame.h"

#include "playerdata/ProfileFolder.h"

namespace
{
constexpr int FRAMES = 3;
constexpr int32_t STORY_BUTTON = 0x20001;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static GameStage stage({"data\\mainmenu.gan", "data\\Continue.gan", "data\\CURSOR.spr",
                            "data\\SelectProfile.gan", "data\\SelectProfileList.gan"});
    static const bool planted = (stage.user.WriteFile("profile/Ann/profile.dat", ""),
                                 stage.user.WriteFile("profile/Ann/storycontinue.dat", ""), true);
    (void)planted;
    GameSharedData& shared = stage.Shared();
    stage.user.WriteFile("profile/nplay.dat", FuzzBytes(data, size));

    FUZZ_CHECK(LoadCurrentPlayer(shared.playerName) == 1);
    stage.Visit("SCENE_MAIN_MENU", GameStage::FADE_IN_FRAMES + FRAMES, FRAMES);
    FUZZ_CHECK(stage.Click(STORY_BUTTON));
    stage.Visit("SCENE_SELECT_PROFILE", FRAMES);
    return 0;
}
