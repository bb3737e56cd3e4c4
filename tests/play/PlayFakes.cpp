#include "PlayFakes.h"

#include <algorithm>

// One flat map key for the three parts: block sprite, item and index become P_BLOCK/BLOCK/0.
std::string FakeSprites::Key(const std::string& sprite, const std::string& item, int32_t index)
{
    return sprite + "/" + item + "/" + std::to_string(index);
}

// Setting a length again replaces the old one.
void FakeSprites::Set(const std::string& sprite, const std::string& item, int32_t index, float seconds)
{
    lengths[Key(sprite, item, index)] = seconds;
}

void FakeSprites::Remove(const std::string& sprite, const std::string& item, int32_t index)
{
    lengths.erase(Key(sprite, item, index));
}

bool FakeSprites::AnimationDuration(const char* sprite, const char* item, int32_t index, float& seconds) const
{
    const auto found = lengths.find(Key(sprite, item, index));
    // A missing animation leaves the caller's `seconds` untouched.
    if (found == lengths.end())
        return false;
    seconds = found->second;
    return true;
}

void FakeAudio::PlaySound(int32_t sound)
{
    // Every start is logged, but a sound stands in `playing` only once however often it is
    // started.
    sounds.push_back(sound);
    if (!IsSoundPlaying(sound))
        playing.push_back(sound);
}

bool FakeAudio::IsSoundPlaying(int32_t sound) const
{
    return std::find(playing.begin(), playing.end(), sound) != playing.end();
}

void FakeAudio::StopSound(int32_t sound)
{
    // Stopping a sound that isn't playing changes nothing; the log of starts stays whole.
    playing.erase(std::remove(playing.begin(), playing.end(), sound), playing.end());
}

void FakeAudio::PlayTrack(int32_t newTrack)
{
    tracksStarted.push_back(newTrack);
    track = newTrack;
}

bool FakeAudio::IsTrackPlaying(int32_t asked) const
{
    return track == asked;
}

void FakeAudio::StopTracks()
{
    track = -1;
}

void FakeAudio::StopMenuMusic()
{
    ++menuMusicStops;
}

// Counts starts, including those of sounds stopped since.
int32_t FakeAudio::Count(int32_t sound) const
{
    return static_cast<int32_t>(std::count(sounds.begin(), sounds.end(), sound));
}

void SetPlayDurations(FakeSprites& sprites)
{
    for (const char* sprite : {"P_BLOCK", "P_BLOCK2", "P_BLOCK3", "P_BLOCK4", "P_BLOCK5"})
    {
        sprites.Set(sprite, "BLOCK", 0, 0.5f);
        sprites.Set(sprite, "BLOCKALPHA", 0, 0.3f);
    }
    for (int32_t kind = 0; kind < EFFECT_KIND_COUNT; ++kind)
        sprites.Set("P_ROCKET", "EFFECT", kind, 0.5f);
    // The last kind is included, unlike the effect count above, which is one past the last.
    for (int32_t kind = 0; kind <= CharacterLeavingLeft; ++kind)
        sprites.Set("P_ROCKET", "CHARACTER", kind, 1.0f);
}

// The fakes are declared before the puzzle, so they exist when it is constructed with them.
PlayFixture::PlayFixture() : puzzle(sprites, audio, records)
{
    SetPlayDurations(sprites);
    puzzle.SetUp(
        [&](PuzzleSnapshot& s)
        {
            s.soundOn = 1;
            s.boardOrigin = Vector2(64.0f, 48.0f);
        });
}

// The same settings as PlayFixture, reached through the scene's own puzzle.
PlaySceneFixture::PlaySceneFixture() : scene(sprites, audio, records)
{
    SetPlayDurations(sprites);
    scene.GetPuzzle().SetUp(
        [&](PuzzleSnapshot& s)
        {
            s.soundOn = 1;
            s.boardOrigin = Vector2(64.0f, 48.0f);
        });
}

void PlayFixture::PutBlock(Cell& cell, int32_t kind, int32_t rotation, int32_t item)
{
    // Clearing first removes marks, movement and removal left from the block before; the openings
    // come last, from the finished cell and the rotation.
    cell.Clear();
    cell.kind = kind;
    cell.item = item;
    cell.settled = 1;
    Puzzle::ApplyOpenings(cell, rotation);
}

void PlayFixture::Put(int32_t column, int32_t row, int32_t kind, int32_t rotation, int32_t item)
{
    puzzle.SetUp([&](PuzzleSnapshot& s) { PutBlock(s.board.At(column, row), kind, rotation, item); });
}

void PlayFixture::Fill(int32_t kind, int32_t rotation, int32_t item)
{
    // One SetUp for the whole board rather than one for each cell.
    puzzle.SetUp(
        [&](PuzzleSnapshot& s)
        {
            for (Cell& cell : s.board.cells)
                PutBlock(cell, kind, rotation, item);
        });
}

void PlayFixture::EnterAt(int32_t column, int32_t row)
{
    // The entry must be in place before InitTrain runs.
    puzzle.SetUp([&](PuzzleSnapshot& s)
                 { s.entry = Vector2(static_cast<float>(column), static_cast<float>(row)); });
    puzzle.InitTrain();
}
