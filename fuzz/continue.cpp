// "\storycontinue.dat" of the player "Fuzz": a saved game loaded into the play scene, which then plays on for
// a few frames (paused, back to the game, a block turned) and draws some of them with the game's own
// puzzle pictures. The game's data comes from the working directory (the game folder); the saved game lies
// in a user folder beside it, which every read looks at first. Whatever the file holds, the scene keeps its
// state among the known ones and its counters where the game's arithmetic holds, and saving what it made of
// the file and continuing that gives the same game.
#include "FuzzClicks.h"
#include "FuzzPictures.h"

#include "assets/PictureCache.h"
#include "assets/SpriteCollection.h"
#include "core/Random.h"
#include "graphics/Gf2D.h"
#include "platform/GameFiles.h"
#include "play/PlayScene.h"
#include "support/TempDir.h"

#include <functional>
#include <string>

namespace
{
constexpr float STEP = 0.1f;
constexpr int32_t FRAMES = 24;
constexpr int32_t RESUME_AT = 8; // the pause menu has come in by then
constexpr int32_t TURN_AT = 14;
// Drawing is most of the time of a frame, so only two frames are drawn: back in the game, and the last. Each
// covers the whole screen from its background on, so nothing is cleared before.
constexpr int32_t DRAWN[] = {RESUME_AT + 2, FRAMES - 1};

// The game's puzzle sprites and a screen to draw them on, loaded once.
struct PlayStage
{
    PlayStage()
    {
        PreparePictures();
        GameFiles::SetRoot(".", user.Path());
        sprites.SetCache(&cache);
        // Run anywhere but in the game folder, the target would test nothing.
        FUZZ_CHECK(sprites.LoadFromFile("Data\\puzzle.gan") && sprites.Count() > 0);
        FUZZ_CHECK(display.Create(640, 480, 0));
    }

    TempDir user;
    PictureCache cache;
    SpriteCollection sprites;
    Gf2D display;
};

// A press on the centre of the button the scene offers under that name, if it does.
void PressButton(const PlayScene& scene, const char* name, InputState& input)
{
    Point centre;
    if (FindCentre(
            scene, [name](const ClickTarget& target) { return target.name == name; }, centre))
        Press(input, centre);
}

void CheckScene(const PlayScene& scene)
{
    FUZZ_CHECK(scene.GetPuzzle().State() >= StateNewGame && scene.GetPuzzle().State() <= StatePlayingStored);
    FUZZ_CHECK(scene.GetPuzzle().Level() >= 1);
    FUZZ_CHECK(scene.GetPuzzle().Score() >= 0 && scene.GetPuzzle().DisplayedScore() >= 0);
    FUZZ_CHECK(scene.GetPuzzle().TimeLeft() >= 0 && scene.GetPuzzle().FeverGauge() >= 0);
    FUZZ_CHECK(scene.GetPuzzle().Combo() >= 0 && scene.GetPuzzle().Chain() >= 0 &&
               scene.GetPuzzle().GoalsLeft() >= 0);
}

constexpr const char* SAVED_GAME = "profile/Fuzz/storycontinue.dat";

// The player's scene entered with the saved game to continue.
void Continue(PlayScene& scene, const SpriteCollection& sprites)
{
    scene.SetPlayer("Fuzz", ModeStory);
    scene.ResolveLooks(&sprites);
    scene.BeginGame(1);
    CheckScene(scene);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static PlayStage stage;
    // The game's one random sequence starts from the input itself: an input does the same alone as after any
    // others (a finding replays, coverage belongs to the input that reached it), and different inputs still
    // meet different draws.
    const std::string bytes = FuzzBytes(data, size);
    Random::Seed(static_cast<uint32_t>(std::hash<std::string>{}(bytes)));
    stage.user.WriteFile(SAVED_GAME, bytes);

    PlayScene scene;
    Continue(scene, stage.sprites);
    // Whatever was made of the file is a game of its own: saved and continued, it saves the same again.
    {
        FUZZ_CHECK(scene.SaveContinue() == 1);
        const std::string saved = stage.user.ReadFile(SAVED_GAME);
        FUZZ_CHECK(saved.size() == static_cast<size_t>(CONTINUE_FILE_SIZE));
        PlayScene again;
        Continue(again, stage.sprites);
        FUZZ_CHECK(again.SaveContinue() == 1);
        FUZZ_CHECK(stage.user.ReadFile(SAVED_GAME) == saved);
    }

    InputState input;
    for (int32_t frame = 0; frame < FRAMES; ++frame)
    {
        if (frame == RESUME_AT)
            PressButton(scene, "BACKTOGAME", input);
        if (frame == TURN_AT)
        {
            // The middle of the board, where a loaded block may or may not turn.
            Press(input, Point(static_cast<int32_t>(scene.GetPuzzle().BoardOrigin().x) + 3 * CELL_SIZE + 20,
                               static_cast<int32_t>(scene.GetPuzzle().BoardOrigin().y) + 2 * CELL_SIZE + 20));
        }
        if (frame == RESUME_AT + 1 || frame == TURN_AT + 1)
            Release(input);
        scene.Advance(STEP, input);
        input.EndOfFrame();
        for (const int32_t drawn : DRAWN)
            if (frame == drawn)
                scene.Draw(stage.display, static_cast<float>(frame) * STEP);
        CheckScene(scene);
    }
    scene.Leave();
    return 0;
}
