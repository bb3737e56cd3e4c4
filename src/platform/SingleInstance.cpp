#include "platform/SingleInstance.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
// FNV-1a: a stable name for a folder path of any length.
uint64_t HashPath(const std::string& path)
{
    uint64_t hash = 14695981039346656037ull;
    for (const char c : path)
    {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

bool IsUsableFolder(const char* folder)
{
    struct stat info;
    return folder && folder[0] == '/' && stat(folder, &info) == 0 && S_ISDIR(info.st_mode);
}

// The runtime folder is private to the user; the shared temporary folder needs the user id in the name.
std::string NameStem(const std::string& gameFolder)
{
    char canonical[PATH_MAX];
    const std::string key = realpath(gameFolder.c_str(), canonical) ? std::string(canonical) : gameFolder;
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(HashPath(key)));

    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (IsUsableFolder(runtime))
        return std::string(runtime) + "/tandoval-" + hash;
    const char* temp = std::getenv("TMPDIR");
    const std::string tempFolder = IsUsableFolder(temp) ? temp : "/tmp";
    return tempFolder + "/tandoval-" + std::to_string(getuid()) + "-" + hash;
}

bool FillAddress(const std::string& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// The first copy may be between taking the lock and listening; give it a moment.
void Knock(const std::string& path)
{
    sockaddr_un address;
    if (!FillAddress(path, address))
        return;
    for (int attempt = 0; attempt < 20; ++attempt)
    {
        const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (s < 0)
            return;
        const bool connected = connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        close(s);
        if (connected)
            return;
        usleep(50000);
    }
}
} // namespace

SingleInstance::~SingleInstance()
{
    Release();
}

void SingleInstance::Release()
{
    if (listener >= 0)
    {
        close(listener);
        unlink(socketPath.c_str());
        listener = -1;
    }
    if (lockFile >= 0)
    {
        // Removed while still locked: a start that opened it meanwhile sees it gone and makes a new one.
        unlink(lockPath.c_str());
        close(lockFile);
        lockFile = -1;
    }
}

SingleInstance::LockResult SingleInstance::LockFolder()
{
    // A copy that ends removes its lock file; one that opened the file just before may then hold the lock of
    // a file nobody else can find, so the lock counts only while the name still leads to the locked file.
    for (int attempt = 0; attempt < 10; ++attempt)
    {
        lockFile = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (lockFile < 0)
            return Unlocked;
        if (flock(lockFile, LOCK_EX | LOCK_NB) != 0)
        {
            const bool taken = errno == EWOULDBLOCK;
            close(lockFile);
            lockFile = -1;
            return taken ? Taken : Unlocked;
        }
        struct stat held, named;
        if (fstat(lockFile, &held) == 0 && stat(lockPath.c_str(), &named) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino)
            return Locked;
        close(lockFile);
        lockFile = -1;
    }
    return Unlocked;
}

int SingleInstance::Claim(const std::string& gameFolder)
{
    Release();
    const std::string stem = NameStem(gameFolder);
    socketPath = stem + ".sock";
    lockPath = stem + ".lock";

    const LockResult lock = LockFolder();
    if (lock == Unlocked)
        return 1;
    if (lock == Taken)
    {
        Knock(socketPath);
        return 0;
    }

    // We hold the lock, so a socket file left there belongs to a copy that is gone.
    sockaddr_un address;
    if (!FillAddress(socketPath, address))
        return 1;
    unlink(socketPath.c_str());
    listener = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener >= 0 && (bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
                          listen(listener, 4) != 0))
    {
        close(listener);
        listener = -1;
    }
    return 1;
}

int SingleInstance::TakeRaiseRequest()
{
    if (listener < 0)
        return 0;
    int knocked = 0;
    for (;;)
    {
        const int s = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (s < 0)
            return knocked;
        close(s);
        knocked = 1;
    }
}
