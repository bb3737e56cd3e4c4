#pragma once

#include "play/PlayScene.h"
#include "play/Puzzle.h"

#include <map>
#include <string>
#include <vector>

// Animation lengths from a table; anything not in the table does not exist.
class FakeSprites : public PlaySprites
{
public:
    void Set(const std::string& sprite, const std::string& item, int32_t index, float seconds);
    void Remove(const std::string& sprite, const std::string& item, int32_t index);
    bool AnimationDuration(const char* sprite, const char* item, int32_t index,
                           float& seconds) const override;

private:
    static std::string Key(const std::string& sprite, const std::string& item, int32_t index);
    std::map<std::string, float> lengths;
};

// Remembers what was played and stopped; a sound counts as playing from its start until it is stopped.
class FakeAudio : public PlayAudio
{
public:
    void PlaySound(int32_t sound) override;
    bool IsSoundPlaying(int32_t sound) const override;
    void StopSound(int32_t sound) override;
    void PlayTrack(int32_t track) override;
    bool IsTrackPlaying(int32_t track) const override;
    void StopTracks() override;
    void StopMenuMusic() override;

    int32_t Count(int32_t sound) const;

    std::vector<int32_t> sounds;        // every PlaySound, in order
    std::vector<int32_t> playing;       // sounds started and not stopped
    std::vector<int32_t> tracksStarted; // every PlayTrack, in order
    int32_t track = -1;                 // the track playing, -1 for none
    int32_t menuMusicStops = 0;
};

class FakeRecords : public PlayRecords
{
public:
    struct Update
    {
        int32_t mode;
        GameResults results;
        int32_t allLevelsFinished;
    };

    int UpdateProfileRecords(int32_t mode, const GameResults& results, int32_t allLevelsFinished) override
    {
        updates.push_back({mode, results, allLevelsFinished});
        return saved;
    }
    void PostScore(int32_t score) override { posted.push_back(score); }

    std::vector<Update> updates;
    std::vector<int32_t> posted;
    int saved = 1; // what every update answers: 0 as when the player's folder cannot be written
};

// The lengths the fixtures give: BLOCK 0.5 s, BLOCKALPHA 0.3 s in every block sprite, every EFFECT 0.5 s,
// every CHARACTER animation 1.0 s.
void SetPlayDurations(FakeSprites& sprites);

// The puzzle with its three fakes and the lengths above. The music switch is on.
struct PlayFixture
{
    PlayFixture();

    // A settled, unmarked block with its openings set.
    static void PutBlock(Cell& cell, int32_t kind, int32_t rotation, int32_t item = ItemNone);
    void Put(int32_t column, int32_t row, int32_t kind, int32_t rotation, int32_t item = ItemNone);
    void Fill(int32_t kind, int32_t rotation, int32_t item = ItemNone);
    // Entry cell, train and exit flags for a run entering at (column, row).
    void EnterAt(int32_t column, int32_t row);
    // Runs UpdateRules until `done` holds or `limit` updates have passed; returns the number of updates.
    template <typename Done> int32_t RunUntil(Done done, float step = 0.03f, int32_t limit = 100000)
    {
        int32_t updates = 0;
        while (!done() && updates < limit)
        {
            puzzle.UpdateRules(step);
            ++updates;
        }
        return updates;
    }

    FakeSprites sprites;
    FakeAudio audio;
    FakeRecords records;
    Puzzle puzzle;
};

// The play scene over fakes of its own with the same lengths, for what only the scene does: saving and
// continuing games. The music switch is on.
struct PlaySceneFixture
{
    PlaySceneFixture();

    FakeSprites sprites;
    FakeAudio audio;
    FakeRecords records;
    PlayScene scene;
};

// Track pieces by kind and rotation, for readable boards.
constexpr int32_t HORIZONTAL = 0; // TWOWAY rotation 0: left-right
constexpr int32_t VERTICAL = 2;   // TWOWAY rotation 2: up-down
