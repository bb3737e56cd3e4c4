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
} // namespace

bool IsPlainFolderName(const String& name)
{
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

String ProfileFolder(const String& playerName)
{
    if (!IsPlainFolderName(playerName))
        return String();
    return "profile\\" + playerName;
}

String ProfileFile(const String& playerName, const char* fileName)
{
    const String folder = ProfileFolder(playerName);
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
        if (entry.isFolder && !entry.readOnly)
            names.Append(String(entry.name.c_str()));
}

bool AnyProfileExists()
{
    Array<String> names;
    ListProfileFolders(names);
    return names.Count() > 0;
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
