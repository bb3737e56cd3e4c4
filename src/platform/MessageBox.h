#pragma once

#include <functional>
#include <string>

// The game's few message boxes ("Some File are Missing" and the like). With a window system up they are
// real boxes that wait for the player; without one the text goes to stderr as one line. Tests and the
// headless runner set a recorder instead, so nothing ever waits.
class MessageBox
{
public:
    using Recorder = std::function<void(const std::string& text, const std::string& caption)>;

    // Shows the box and returns once it is dismissed (or SIGINT or SIGTERM came); an empty caption shows
    // none.
    static void Show(const char* text, const char* caption);
    // A message the program ends after: always on stderr, and as a box wherever a display can show one,
    // even before the game's window exists.
    static void ShowError(const char* text, const char* caption);
    // Every later Show goes to the recorder only; an empty recorder brings the real boxes back. Returns the
    // recorder it replaces.
    static Recorder SetRecorder(Recorder recorder);
};
