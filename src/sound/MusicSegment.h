#pragma once

#include <memory>

struct Mix_Chunk;
struct _Mix_Music;
class MusicManager;

// One loaded sound file. A WAV file is decoded whole and plays on any free mixer channel, so effects
// overlap and one clip may sound several times at once; a MIDI file streams as the music.
class MusicSegment
{
public:
    // Null when the file cannot be opened or decoded.
    static std::unique_ptr<MusicSegment> Load(MusicManager& manager, const char* gamePath, bool isMidi);

    ~MusicSegment();
    MusicSegment(const MusicSegment&) = delete;
    MusicSegment& operator=(const MusicSegment&) = delete;

    // 0 when it started (looping for ever with loop set), negative when no channel would take it.
    int Play(int loop);
    // Silences every place where the segment sounds.
    void Stop();
    int IsPlaying() const;

private:
    MusicSegment(MusicManager& manager, Mix_Chunk* chunk, _Mix_Music* music);

    MusicManager& manager;
    Mix_Chunk* chunk;
    _Mix_Music* music;
};
