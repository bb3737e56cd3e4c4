#pragma once

#include "app/Scene.h"
#include "assets/PictureRef.h"
#include "graphics/Surface.h"

#include <cstdint>
#include <memory>

class SharedData;

// The first screen: the title picture while the fonts, the menu sounds and the puzzle sprites load, a
// progress bar drawn as the pictures arrive, then a full bar held for two seconds before the title.
class LoadingScene : public Scene
{
public:
    static constexpr float LOAD_DELAY = 0.75f; // the title picture shows this long before the load
    static constexpr float HOLD_TIME = 2.0f;   // the full bar stays this long
    static constexpr float FILL_RATE = 0.2f;   // what the load left of the bar fills at this much a second

    int Enter() override;
    int Leave() override;
    int Update(float step, int paused) override;
    int Render() override;
    // Draws the bar at this fill; during the load it shows the frame at once, as no frame loop runs then.
    void LoadingProgress(float fraction) override;
    // The music switch as "Data\Sound.dat" gives it, taken into the shared data when the load ends.
    static void TakeMusicSwitch(SharedData& shared);

    float elapsed = 0.0f;
    float progress = 0.0f;
    float hold = HOLD_TIME;
    std::unique_ptr<PictureRef> titlePicture;
    Surface loadingLine;
    int32_t loaded = 0;
};
