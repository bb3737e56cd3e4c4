/*
 * Maps player names to folders and files below one common folder, and lists, creates and renames
 * those folders. Each path is built by ProfileFolder, which gives an empty string for an unusable
 * name; callers test for that before touching the disk. The current player's name is kept in a
 * file beside the player folders, so names that could collide with it are refused.
 */
#include "playerdata/ProfileFolder.h"

#include "core/FileReadStream.h"
#include "core/Log.h"
#include "core/StreamIO.h"
#include "platform/GameFiles.h"
#include "playerdata/AtomicSave.h"

#include <vector>

namespace
{
const char* const PROFILE_FOLDER = "profile";
const char* const CURRENT_PLAYER_FILE = "profile\\nplay.dat";
// In capitals because names are upper-cased before they are compared with it.
const char* const CURRENT_PLAYER_NAME = "NPLAY.DAT";

bool IsSameFolderName(const String& a, const String& b)
{
    return a.UpperCopy() == b.UpperCopy();
}
} // namespace

bool IsPlainFolderName(const String& name)
{
    // Starts true so that an empty name is refused too, along with "." and "..", which would lead
    // to the common folder itself or out of it.
    bool onlyDots = true;
    for (int32_t i = 0; i < name.Length(); ++i)
    {
        const char c = name[i];
        // A NUL would end the path early: "Ann\0x" would name Ann's folder.
        if (c == '\\' || c == '/' || c == ':' || c == '\0')
            return false;
        if (c != '.')
            onlyDots = false;
    }
    return !onlyDots;
}

bool IsReservedName(const String& name)
{
    // "nplay.dat" itself, and the temporaries of its save beside it ("nplay.dat.tmp", "nplay.dat.tmp1").
    return name.UpperCopy().Left(String(CURRENT_PLAYER_NAME).Length()) == CURRENT_PLAYER_NAME;
}

bool IsPlayerName(const String& name)
{
    return name.Length() <= MAX_PLAYER_NAME_BYTES && IsPlainFolderName(name) && !IsReservedName(name);
}

// For the names "Ann" and "Bob", "ANN" is taken when except is -1 but free when except is 0, so a
// player can change the case of his own name.
bool IsNameTaken(const Array<String>& names, const String& name, int32_t except)
{
    for (int32_t i = 0; i < names.Count(); ++i)
        if (i != except && IsSameFolderName(names[i], name))
            return true;
    return false;
}

String ProfileFolder(const String& playerName)
{
    // The length limit of IsPlayerName is not applied here, so an existing folder with a longer
    // name can still be reached.
    if (!IsPlainFolderName(playerName) || IsReservedName(playerName))
        return String();
    return "profile\\" + playerName;
}

String ProfileFile(const String& playerName, const char* fileName)
{
    const String folder = ProfileFolder(playerName);
    // Joining onto an empty folder would give "\profile.dat", a path outside every player's
    // folder.
    if (folder.IsEmpty())
        return folder;
    return folder + "\\" + fileName;
}

void ListProfileFolders(Array<String>& names)
{
    names.Clear();
    std::vector<GameFiles::FolderEntry> entries;
    if (!GameFiles::ListFolder(PROFILE_FOLDER, entries))
    {
        WriteLog("Can't Find Save Data Directory");
        return;
    }
    for (const GameFiles::FolderEntry& entry : entries)
    {
        const String name(entry.name.c_str());
        if (entry.isFolder && !entry.readOnly && !IsReservedName(name))
            names.Append(name);
    }
}

bool AnyProfileExists()
{
    Array<String> names;
    // Uses the full listing so that the same entries are left out; a missing common folder is
    // therefore logged here too.
    ListProfileFolders(names);
    return names.Count() > 0;
}

int CreateProfileFolder(const String& playerName)
{
    const String folder = ProfileFolder(playerName);
    // The order matters: a bad name stops the call before anything is created, and the common
    // folder must exist before the player's.
    if (!folder.IsEmpty() && GameFiles::MakeFolders(PROFILE_FOLDER) && GameFiles::CreateFolder(folder.CStr()))
        return 1;
    WriteLog("Can't make folder: " + (folder.IsEmpty() ? String(PROFILE_FOLDER) : folder));
    return 0;
}

int RenameProfileFolder(const String& oldName, const String& newName)
{
    const String from = ProfileFolder(oldName);
    const String to = ProfileFolder(newName);
    if (!from.IsEmpty() && !to.IsEmpty() && GameFiles::Rename(from.CStr(), to.CStr()))
        return 1;
    WriteLog("Can't rename folder: " + from + " to " + to);
    return 0;
}

int LoadCurrentPlayer(String& playerName)
{
    FileReadStream stream(CURRENT_PLAYER_FILE, FileReadStream::DEFAULT_BUFFER_SIZE);
    if (!stream.IsOpen())
        return 0;
    ReadString(stream, playerName);
    return 1;
}

int SaveCurrentPlayer(const String& playerName)
{
    AtomicSave save(CURRENT_PLAYER_FILE);
    if (!save.IsOpen())
        return 0;
    WriteString(save, playerName);
    return save.Commit();
}
