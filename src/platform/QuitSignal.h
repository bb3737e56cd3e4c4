#pragma once

// SIGINT and SIGTERM ask the game to end, at any moment: the frame loop then ends as if the window had been
// closed (the shutdown runs whole, the lock files go), and a message box waiting for the player is taken
// down.
class QuitSignal
{
public:
    // Catches both signals from now on (SDL then leaves them alone).
    static void Install();
    // A signal has come since Install (or since Clear).
    static bool Requested();
    static void Clear();
};
