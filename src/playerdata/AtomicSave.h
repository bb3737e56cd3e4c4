#pragma once

#include "core/FileWriteStream.h"
#include "core/String.h"
#include "core/WriteStream.h"

#include <cstdint>

// Every file the game writes is replaced as a whole or not at all. The bytes go to a temporary file beside
// the file (both where the game's writes land: the user folder of an installed game); Commit puts them on the
// disk and renames the temporary file over the old one. A crash or a
// full disk before that leaves the old file as it was, and a save that is not committed leaves nothing.
// A save that fails writes "Can't save file: " and the file's game path to the log.
class AtomicSave : public WriteStream
{
public:
    explicit AtomicSave(const String& path);
    ~AtomicSave() override;
    AtomicSave(const AtomicSave&) = delete;
    AtomicSave& operator=(const AtomicSave&) = delete;

    int IsOpen() const { return stream.IsOpen(); }
    int Write(const void* source, int length) override;
    // 1 when every byte written is on the disk under the file's own name. A write that failed on the way
    // makes the whole save fail, so writers need not test each one.
    int Commit();

private:
    void Discard();

    const String path;
    String temporary;
    FileWriteStream stream;
    int64_t written = 0;
    bool failed = false;
};
