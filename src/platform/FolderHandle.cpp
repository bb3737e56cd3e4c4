#include "platform/FolderHandle.h"

#include "platform/GameFiles.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
FolderHandle::Kind KindOf(mode_t mode)
{
    if (S_ISLNK(mode))
        return FolderHandle::Kind::Link;
    if (S_ISDIR(mode))
        return FolderHandle::Kind::Folder;
    if (S_ISREG(mode))
        return FolderHandle::Kind::File;
    return FolderHandle::Kind::Other;
}
} // namespace

FolderHandle::~FolderHandle()
{
    Close();
}

bool FolderHandle::OpenParentOf(const char* gamePath, std::string& name)
{
    Close();
    // The path must name an entry: "", "." or a path ending in a separator would name the game folder itself
    // or the folder above the entry.
    const std::string path = gamePath;
    const size_t separator = path.find_last_of("\\/");
    const std::string last = separator == std::string::npos ? path : path.substr(separator + 1);
    std::string host;
    if (last.empty() || last == "." || last == ".." || !GameFiles::ResolveForWrite(gamePath, host, false))
        return false;
    // A resolved path is the game or user folder, a slash and the components, so it always holds a slash.
    const size_t slash = host.find_last_of('/');
    if (slash == std::string::npos)
        return false;
    name = host.substr(slash + 1);
    const std::string parent = slash == 0 ? host.substr(0, 1) : host.substr(0, slash);
    // The folders above the entry belong to the game's own tree; only the entry itself is never followed.
    fd = open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return fd >= 0;
}

bool FolderHandle::OpenChild(const FolderHandle& parent, const std::string& name)
{
    Close();
    if (!parent.IsOpen())
        return false;
    fd = openat(parent.fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    return fd >= 0;
}

void FolderHandle::Close()
{
    if (fd >= 0)
        close(fd);
    fd = -1;
}

bool FolderHandle::List(std::vector<Entry>& entries) const
{
    entries.clear();
    if (!IsOpen())
        return false;
    // The directory stream takes over the descriptor it is given, so it gets a copy of ours.
    const int copy = dup(fd);
    if (copy < 0)
        return false;
    DIR* folder = fdopendir(copy);
    if (!folder)
    {
        close(copy);
        return false;
    }
    rewinddir(folder);
    while (const dirent* found = readdir(folder))
    {
        const std::string name = found->d_name;
        if (name == "." || name == "..")
            continue;
        Entry entry;
        // An entry that vanished since the folder was read is no longer there to list.
        if (Describe(name, entry))
            entries.push_back(entry);
    }
    closedir(folder);
    return true;
}

bool FolderHandle::Describe(const std::string& name, Entry& entry) const
{
    struct stat info;
    if (!IsOpen() || fstatat(fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    entry.name = name;
    entry.kind = KindOf(info.st_mode);
    entry.mode = info.st_mode & 07777;
    entry.owner = info.st_uid;
    return true;
}

bool FolderHandle::SetMode(const std::string& name, uint32_t mode) const
{
    return IsOpen() && fchmodat(fd, name.c_str(), static_cast<mode_t>(mode), AT_SYMLINK_NOFOLLOW) == 0;
}

bool FolderHandle::SetOwner(const std::string& name, uint32_t owner) const
{
    return IsOpen() && fchownat(fd, name.c_str(), static_cast<uid_t>(owner), static_cast<gid_t>(-1),
                                AT_SYMLINK_NOFOLLOW) == 0;
}

bool FolderHandle::Remove(const Entry& entry) const
{
    return IsOpen() && unlinkat(fd, entry.name.c_str(), entry.kind == Kind::Folder ? AT_REMOVEDIR : 0) == 0;
}

bool FolderHandle::MoveTo(const std::string& name, const FolderHandle& target,
                          const std::string& targetName) const
{
    return IsOpen() && target.IsOpen() && renameat(fd, name.c_str(), target.fd, targetName.c_str()) == 0;
}

bool FolderHandle::SyncFile(const std::string& name, int64_t& size) const
{
    if (!IsOpen())
        return false;
    const int file = openat(fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (file < 0)
        return false;
    struct stat info;
    const bool synced = fstat(file, &info) == 0 && S_ISREG(info.st_mode) && fsync(file) == 0;
    size = synced ? static_cast<int64_t>(info.st_size) : 0;
    close(file);
    return synced;
}

bool FolderHandle::Sync() const
{
    return IsOpen() && fsync(fd) == 0;
}

uint32_t FolderHandle::ProcessOwner()
{
    return static_cast<uint32_t>(geteuid());
}

int FolderHandle::LastError()
{
    return errno;
}
