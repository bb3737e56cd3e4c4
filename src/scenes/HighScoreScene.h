#pragma once

#include "assets/SpriteCollection.h"
#include "playerdata/HighScoreTable.h"
#include "scenes/MenuScene.h"

#include <cstdint>

class Font;
class NoticeDialog;

// The two high-score lists, story and time attack. Arriving from a finished game enters that game's score
// under the player's name first and saves the lists at once.
class HighScoreScene : public MenuScene
{
public:
    static constexpr int32_t BACK_ID = 0x10001;

    int Enter() override;
    int Leave() override;
    // The scene's frame steps; the form's steps of the same names stay beside them.
    using Form::Render;
    using Form::Update;
    int Update(float step, int paused) override;
    int Render() override;
    int OnEvent(int32_t controlId, int code, int px, int py) override;
    void DescribeState(StateFields& fields) const override;

    HighScoreTable story;
    HighScoreTable timeAttack;
    int32_t entryScore = 0;
    String entryName;

private:
    void DrawTable(const HighScoreTable& table, const char* itemName) const;

    LayoutRef<SpriteCollection> layout;
    LayoutRef<SpriteCollection> cursors;
    LayoutRef<SpriteCollection> notices;
    // Says so when the lists could not be saved.
    NoticeDialog* notice = nullptr;
    const Sprite* background = nullptr;
    const Font* font = nullptr;
};
