#include "playerdata/AtomicSave.h"

#include "platform/FolderHandle.h"
#include "platform/GameFiles.h"

#include <string>

AtomicSave::AtomicSave(const String& path) : path(path), temporary(path + ".tmp")
{
    if (path.IsEmpty())
        return;
    // A temporary file left by a crash goes first; were it a link, writing would follow it.
    GameFiles::DeleteFile(temporary.CStr());
    stream.Open(temporary.CStr(), 0x100000, 0);
}

AtomicSave::~AtomicSave()
{
    if (stream.IsOpen())
        Discard();
}

int AtomicSave::Write(const void* source, int length)
{
    if (length == 0)
        return 1;
    const int result = stream.Write(source, length);
    if (result)
        written += length;
    else
        failed = true;
    return result;
}

int AtomicSave::Commit()
{
    if (!stream.IsOpen())
        return 0;
    FolderHandle folder;
    FolderHandle target;
    std::string name;
    std::string targetName;
    int64_t size = -1;
    // Flushing may fail late (a full disk), so the size that reached the disk is checked as well.
    const bool complete = !failed && stream.Close() && folder.OpenParentOf(temporary.CStr(), name) &&
                          folder.SyncFile(name, size) && size == written;
    if (!complete || !target.OpenParentOf(path.CStr(), targetName) ||
        !folder.MoveTo(name, target, targetName))
    {
        Discard();
        return 0;
    }
    target.Sync();
    return 1;
}

void AtomicSave::Discard()
{
    stream.Close();
    GameFiles::DeleteFile(temporary.CStr());
}
