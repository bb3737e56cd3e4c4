// A player's "profile.dat" through the records gallery, as someone else's file may reach it: the scene
// merges the records of the current player and shows them for a few frames.
#include "FuzzGame.h"

namespace
{
constexpr int FRAMES = 3;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static GameStage stage({"data\\gallery.gan", "data\\MouseCursor.gan"});
    static const bool fontKept =
        (stage.KeepFont("data\\Font\\FontCombo.vfn", "data\\Font\\FontCombo.gif"), true);
    (void)fontKept;
    stage.Shared().playerName = "Fuzz";
    stage.user.WriteFile("profile/Fuzz/profile.dat", FuzzBytes(data, size));
    stage.Visit("SCENE_GALLERY", FRAMES);
    return 0;
}
