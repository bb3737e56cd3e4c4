#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Every file and folder the game names goes through here. The game names paths relative to its game
// folder, with backslashes and in any case ("DATA\SOUND\BOMB.WAV"); each component is matched without
// regard to case against what exists, and a new file or folder keeps the case it was given. Names are
// single-byte text in the game's code page (Windows-874) and UTF-8 on disk. Absolute paths and ".."
// components are refused, so no name read from a file or typed by the player reaches outside the game folder.
//
// An installed game folder is read-only, so it may have a user folder beside it: then everything the game
// writes (files, new folders, renames, removals) happens in the user folder, every read looks there first and
// then in the game folder, and a folder lists what both hold. Without a user folder (a build tree, a portable
// copy) everything happens in the game folder itself. The game folder is never changed while a user folder
// is set.
class GameFiles
{
public:
    struct FolderEntry
    {
        std::string name; // Windows-874 bytes
        bool isFolder = false;
        bool readOnly = false;
    };

    // The folder that game paths are relative to, the working directory unless set (tests use a temporary
    // tree), and the user folder that takes what the game writes; none when userFolder is empty.
    static void SetRoot(const std::string& hostFolder, const std::string& userFolder = std::string());
    static const std::string& Root();
    static const std::string& UserFolder();

    // The host path of a game path as it is read: existing components matched without regard to case, the
    // rest kept as given; the user folder's entry when it has one, else the game folder's, and where a write
    // would go when neither has. Returns false when the path is refused (absolute, "..", or a byte with no
    // Unicode form). Empty and "." components are ignored, so "" names the game folder itself.
    static bool Resolve(const char* gamePath, std::string& hostPath);
    // The host path where a write (or a removal) of the game path lands. With a user folder and makeFolders,
    // the folders above it that exist only in the game folder are made in the user folder first, with the
    // game folder's names; a removal makes nothing, so it never finds what the user folder did not have.
    static bool ResolveForWrite(const char* gamePath, std::string& hostPath, bool makeFolders);

    // Told of every write, rename or removal as its path is resolved, before anything changes: the browser
    // build writes the user folder back to the browser's storage once the frame that changed it is over.
    using WriteListener = void (*)();
    static void SetWriteListener(WriteListener listener);

    // fopen on the resolved path (for a write when the mode is anything but "r" or "rb"); nullptr when
    // refused, when the path is a folder or when the C library fails.
    static FILE* Open(const char* gamePath, const char* mode);

    static bool Exists(const char* gamePath);
    static bool IsFolder(const char* gamePath);
    // Fails when anything of that name exists already, in any case.
    static bool CreateFolder(const char* gamePath);
    // Makes sure a folder exists where writes land, with the folders above it; true when it is there.
    static bool MakeFolders(const char* gamePath);
    // Fails when the target exists as another entry; a change of case alone is allowed.
    static bool Rename(const char* fromGamePath, const char* toGamePath);
    static bool DeleteFile(const char* gamePath);
    // Removes an empty folder.
    static bool DeleteFolder(const char* gamePath);

    // The entries of a folder in name order ("." and ".." left out; names with no Windows-874 form, or with
    // a backslash, which the game would take for a separator, are skipped). With a user folder, what either
    // folder holds, the user folder's entry winning over a game folder's entry of the same name in any case.
    static bool ListFolder(const char* gamePath, std::vector<FolderEntry>& entries);

    // Read-only attribute: setting it clears every write permission, clearing it gives the owner write
    // access.
    static bool SetReadOnly(const char* gamePath, bool readOnly);
};
