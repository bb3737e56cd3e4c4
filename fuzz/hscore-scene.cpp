// "data\hscore.dat" through the high-score scene, as someone else's file may reach it: the scene reads both
// lists, takes the player's new score into them and saves them at once, shows them for a few frames and saves
// them again when it leaves. What it saved reads back whole.
#include "FuzzGame.h"

#include "playerdata/HighScoreTable.h"
#include "ui/NoticeDialog.h"

namespace
{
constexpr int FRAMES = 3;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static GameStage stage({"data\\high.gan", "data\\MouseCursor.gan", NoticeDialog::COLLECTION});
    static const bool fontKept =
        (stage.KeepFont("data\\Font\\FontCombo.vfn", "data\\Font\\FontCombo.gif", Color(255, 255, 255)),
         true);
    (void)fontKept;
    GameSharedData& shared = stage.Shared();
    stage.user.WriteFile("data/hscore.dat", FuzzBytes(data, size));

    shared.newScorePending = 1;
    shared.playerName = "Fuzz";
    shared.lastScore = 15000;
    stage.Visit("SCENE_HIGH_SCORE", FRAMES);
    HighScoreTable story;
    HighScoreTable timeAttack;
    FUZZ_CHECK(LoadHighScores(story, timeAttack) == 1);
    return 0;
}
