#include "playerdata/AtomicSave.h"

#include "core/Log.h"
#include "platform/FolderHandle.h"
#include "platform/GameFiles.h"

#include <string>

namespace
{
constexpr int32_t TEMPORARY_NAMES = 8;
// What the game saves is a few kilobytes at most, so one buffer's worth is one write; a larger file goes out
// a buffer at a time.
constexpr int32_t SAVE_BUFFER_SIZE = 0x4000;

// "NAME.tmp", cleared of what a crash left there; a file goes (were it a link, writing would follow it), an
// empty folder too. Should something stay in the way (a folder with files in it), the next of
// "NAME.tmp1", "NAME.tmp2" ... that can be had is taken, so nothing at one name blocks every later save.
String FreeTemporary(const String& path)
{
    const String first = path + ".tmp";
    for (int32_t i = 0; i < TEMPORARY_NAMES; ++i)
    {
        const String name = i == 0 ? first : first + String(i, 10);
        // Nothing there, as a rule: a link to nothing may be, and goes.
        if (!GameFiles::Exists(name.CStr()))
        {
            GameFiles::DeleteFile(name.CStr());
            return name;
        }
        if (GameFiles::IsFolder(name.CStr()))
            GameFiles::DeleteFolder(name.CStr());
        else
            GameFiles::DeleteFile(name.CStr());
        if (!GameFiles::Exists(name.CStr()))
            return name;
    }
    return first;
}
} // namespace

AtomicSave::AtomicSave(const String& path) : path(path)
{
    if (path.IsEmpty())
        return;
    temporary = FreeTemporary(path);
    if (!stream.Open(temporary.CStr(), SAVE_BUFFER_SIZE, 0))
        WriteLog("Can't save file: " + path);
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
        WriteLog("Can't save file: " + path);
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
