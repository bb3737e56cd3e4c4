// "Data\Sound.dat", the music switch, through the scenes, as someone else's file may reach it: taken as the
// loading screen takes it when the load ends, then the options scene (which shows the switch) and the main
// menu (which starts the music when it is on), a few frames each.
#include "FuzzGame.h"

#include "scenes/LoadingScene.h"

namespace
{
constexpr int FRAMES = 3;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static GameStage stage({"data\\Option.gan", "data\\MouseCursor.gan", "data\\mainmenu.gan",
                            "data\\Continue.gan", "data\\CURSOR.spr"});
    GameSharedData& shared = stage.Shared();
    stage.user.WriteFile("Data/Sound.dat", FuzzBytes(data, size));

    LoadingScene::TakeMusicSwitch(shared);
    // Each scene is drawn once it has faded in and shows its controls.
    stage.Visit("SCENE_OPTION", GameStage::FADE_IN_FRAMES + FRAMES, FRAMES);
    stage.Visit("SCENE_MAIN_MENU", GameStage::FADE_IN_FRAMES + FRAMES, FRAMES);
    return 0;
}
