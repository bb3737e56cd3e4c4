/*
 * Runs the start-up load in steps. Enter fetches what the screen itself needs and names the sprite
 * collection; Update waits briefly, loads that collection in one blocking call, then fills and
 * holds the bar before naming the next scene. During the blocking call the picture cache calls
 * back into LoadingProgress, which draws and presents by itself. The loaded flag separates the two
 * phases.
 */
#include "scenes/LoadingScene.h"

#include "app/GameSharedData.h"
#include "core/Constants.h"
#include "sound/MusicSwitch.h"

#include <algorithm>

namespace
{
// Position and full size of the bar in pixels.
constexpr int BAR_X = 219;
constexpr int BAR_Y = 433;
constexpr int BAR_WIDTH = 200;
constexpr int BAR_HEIGHT = 30;
} // namespace

int LoadingScene::Enter()
{
    GameSharedData& shared = Owner<GameSharedData>();
    elapsed = 0.0f;
    progress = 0.0f;
    hold = HOLD_TIME;
    shared.font.Load("DATA\\FONT.BMP", COLOR_BLACK);
    shared.blackFont.Load("DATA\\FONTBLACK.BMP", COLOR_WHITE);
    titlePicture = std::make_unique<PictureRef>(&shared.pictureCache);
    titlePicture->Acquire("DATA\\MainMenu\\TITLE.bmp");
    loadingLine.LoadFromFile("DATA\\MainMenu\\loading_line.bmp");
    loaded = 0;
    shared.puzzleCollectionName = "Data\\puzzle.gan";
    shared.music.Load("DATA\\MUSICS\\TITLE.WAV");
    shared.clickSound.Load("DATA\\SOUND\\BUTTONCLICK.WAV");
    return 1;
}

int LoadingScene::Leave()
{
    titlePicture.reset();
    loadingLine.Release();
    return 1;
}

int LoadingScene::Update(float step, int)
{
    SharedData& shared = Owner<SharedData>();
    elapsed += step;
    if (!loaded)
    {
        if (elapsed > LOAD_DELAY)
        {
            // The whole collection loads inside this one update; the cache reports each new picture.
            if (!shared.puzzleCollectionName.IsEmpty())
            {
                shared.puzzleSprites.SetCache(&shared.pictureCache);
                // The scene listens only during this load; left registered, the cache would go on
                // calling it after the scene is gone.
                shared.pictureCache.SetListener(this);
                shared.puzzleSprites.LoadFromFile(shared.puzzleCollectionName);
                shared.pictureCache.SetListener(nullptr);
            }
            // Set even when there was no collection name, so the scene still moves on.
            loaded = 1;
        }
        return 1;
    }
    // If the load left the bar at 0.5, filling takes 0.5 / 0.2 = 2.5 seconds and the hold another
    // 2.
    if (progress >= 1.0f && hold < 0.0f)
    {
        TakeMusicSwitch(shared);
        nextKey = "SCENE_TITLE";
        return 1;
    }
    if (progress < 1.0f)
        progress = std::min(progress + step * FILL_RATE, 1.0f);
    // Not an else: the update that fills the bar already counts towards the hold.
    if (progress >= 1.0f)
        hold -= step;
    return 1;
}

void LoadingScene::TakeMusicSwitch(SharedData& shared)
{
    shared.musicSwitch = ReadMusicSwitch();
    shared.musicSwitchCopy = shared.musicSwitch;
}

int LoadingScene::Render()
{
    Gf2D& display = Owner<SharedData>().display;
    const Surface* title = titlePicture ? titlePicture->GetSurface() : nullptr;
    if (title)
        display.DrawSurface(title, 0, 0, 0, COLOR_BLACK, 0, 1.0f);
    // Before this the bar is drawn by the load's own callbacks.
    if (loaded)
        LoadingProgress(progress);
    return 1;
}

void LoadingScene::LoadingProgress(float fraction)
{
    SharedData& shared = Owner<SharedData>();
    progress = fraction;
    // More pictures than the bar counts on fill it and no more.
    const float filled = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(BAR_WIDTH);
    // A fraction of 0.5 shows the left 100 pixels of the bar picture, and a picture smaller than
    // the bar limits both sizes.
    const int width = std::min(static_cast<int>(filled), loadingLine.Width());
    const int height = std::min(BAR_HEIGHT, loadingLine.Height());
    if (width > 0 && height > 0)
        shared.display.DrawSurfacePart(&loadingLine, 0, 0, width, height, BAR_X, BAR_Y, 0, COLOR_BLACK, 0,
                                       1.0f);
    if (!loaded)
        shared.PresentFrame();
}
