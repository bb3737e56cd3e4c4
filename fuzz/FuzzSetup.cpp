// What every target does once, before its first input.
#include <cstdlib>
#include <unistd.h>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The player-data readers save what they read, each save synced to the disk: unless told otherwise, a
    // target's temporary folders lie on the RAM disk when there is one, where a sync costs nothing.
    const char* const ramDisk = "/dev/shm";
    if (!std::getenv("TMPDIR") && access(ramDisk, W_OK | X_OK) == 0)
        setenv("TMPDIR", ramDisk, 1);
    return 0;
}
