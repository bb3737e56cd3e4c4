#pragma once

#include <string>

// One running copy per game folder. The first copy holds a lock and listens on a local socket, both
// under $XDG_RUNTIME_DIR (or the temporary folder) and named after the folder's path; a second copy
// finds the lock taken, knocks on the socket so the first one comes to the front, and ends.
class SingleInstance
{
public:
    SingleInstance() = default;
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // 1 when this process may run the game in that folder; 0 when another copy runs it and was told to
    // come forward. When the lock cannot be made at all, the game runs (1): better twice than not at all. The
    // lock and socket files go when this copy ends.
    int Claim(const std::string& gameFolder);
    // 1 when another start has knocked since the last call.
    int TakeRaiseRequest();

private:
    enum LockResult
    {
        Locked,
        Taken,    // another copy holds it
        Unlocked, // no lock can be had here at all
    };

    LockResult LockFolder();
    // Closes the socket and the lock and removes both files.
    void Release();

    int lockFile = -1;
    int listener = -1;
    std::string socketPath;
    std::string lockPath;
};
