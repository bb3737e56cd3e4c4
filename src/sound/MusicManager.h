#pragma once

class MusicSegment;

// The open audio device and its mixer: enough channels for the music and every effect at once, and the
// one music stream that MIDI clips share (a new MIDI clip replaces the one playing, as music does).
class MusicManager
{
public:
    static constexpr int Channels = 32;

    MusicManager() = default;
    ~MusicManager();
    MusicManager(const MusicManager&) = delete;
    MusicManager& operator=(const MusicManager&) = delete;

    // 1 when the device is open and mixing; 0 when there is no audio device.
    int Open();

    // The MIDI segment that owns the music stream, or null.
    const MusicSegment* Music() const { return music; }
    void SetMusic(const MusicSegment* segment) { music = segment; }

private:
    bool audioStarted = false;
    bool mixerOpen = false;
    const MusicSegment* music = nullptr;
};
