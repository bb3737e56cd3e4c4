#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An open folder of the host file system whose entries are examined, changed and removed by name relative
// to it. Nothing here ever goes through a symbolic link: a link is seen, changed and removed as the link
// itself, so work on a folder's entries can never reach anything outside it.
class FolderHandle
{
public:
    enum class Kind
    {
        File,
        Folder,
        Link,
        Other
    };

    struct Entry
    {
        std::string name; // as it is on disk
        Kind kind = Kind::Other;
        uint32_t mode = 0;  // permission bits
        uint32_t owner = 0; // user id
    };

    FolderHandle() = default;
    ~FolderHandle();
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    // Opens the folder where a write of a game path lands (the user folder's when the game has one, see
    // GameFiles), making nothing on the way; name receives the last component as it is on disk (or as given
    // when it does not exist yet). A file and its temporary beside it always open the same folder.
    bool OpenParentOf(const char* gamePath, std::string& name);
    // Opens a sub-folder of an open folder; fails when the entry is a link.
    bool OpenChild(const FolderHandle& parent, const std::string& name);
    void Close();
    bool IsOpen() const { return fd >= 0; }

    // Every entry but "." and "..", links described as links.
    bool List(std::vector<Entry>& entries) const;
    bool Describe(const std::string& name, Entry& entry) const;

    bool SetMode(const std::string& name, uint32_t mode) const;
    bool SetOwner(const std::string& name, uint32_t owner) const;
    // A folder entry must be empty; a link is removed, never its target.
    bool Remove(const Entry& entry) const;
    // Gives an entry a new name in the target folder in one step, replacing what that name held: no moment
    // exists at which neither the old nor the new entry is there.
    bool MoveTo(const std::string& name, const FolderHandle& target, const std::string& targetName) const;

    // Waits until a file's bytes are on the disk; size receives the number of bytes the file holds.
    bool SyncFile(const std::string& name, int64_t& size) const;
    // Waits until the folder's list of names (a rename in it) is on the disk.
    bool Sync() const;

    // The user id the process acts as.
    static uint32_t ProcessOwner();
    // The system's error code of the last call that failed.
    static int LastError();

private:
    int fd = -1;
};
