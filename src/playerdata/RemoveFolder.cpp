#include "playerdata/RemoveFolder.h"

#include "platform/FolderHandle.h"
#include "platform/MessageBox.h"

#include <vector>

namespace
{
using Entry = FolderHandle::Entry;
using Kind = FolderHandle::Kind;

void ShowFailure(const char* text)
{
    MessageBox::Show((String(text) + String(FolderHandle::LastError(), 10)).CStr(), "Error");
}

// Makes the process the owner of an entry it does not own yet; only an administrator may.
int TakeOwnership(const FolderHandle& folder, Entry& entry)
{
    const uint32_t user = FolderHandle::ProcessOwner();
    if (entry.owner == user)
        return 1;
    if (!folder.SetOwner(entry.name, user))
    {
        ShowFailure("Error in SetFileSecurity Error No : ");
        return 0;
    }
    entry.owner = user;
    return 1;
}

// Gives the owner full access, which also clears the read-only attribute: read and write, and for a folder
// the right to search it. Deleting an entry needs write access to its folder.
int GrantFullAccess(const FolderHandle& folder, const Entry& entry)
{
    const uint32_t full = entry.kind == Kind::Folder ? 0700u : 0600u;
    if (entry.owner == FolderHandle::ProcessOwner() && (entry.mode & full) == full)
        return 1;
    if (!folder.SetMode(entry.name, entry.mode | full))
    {
        ShowFailure("Error in SetFileSecurity Error No : ");
        return 0;
    }
    return 1;
}

void MakeDeletable(const FolderHandle& folder, Entry entry)
{
    TakeOwnership(folder, entry);
    GrantFullAccess(folder, entry);
}

int RemoveTree(const FolderHandle& parent, const Entry& tree)
{
    FolderHandle folder;
    std::vector<Entry> entries;
    if (!folder.OpenChild(parent, tree.name) || !folder.List(entries))
        return 0;
    for (const Entry& entry : entries)
    {
        // A link's own permissions mean nothing, and changing them would change its target.
        if (entry.kind != Kind::Link)
            MakeDeletable(folder, entry);
        if (entry.kind == Kind::Folder)
            RemoveTree(folder, entry);
        else
            folder.Remove(entry);
    }
    folder.Close();
    return parent.Remove(tree) ? 1 : 0;
}
} // namespace

int RemoveFolder(const String& path)
{
    FolderHandle parent;
    std::string name;
    Entry top;
    if (!parent.OpenParentOf(path.CStr(), name) || !parent.Describe(name, top))
        return 0;
    if (top.kind == Kind::Link)
        return parent.Remove(top) ? 1 : 0;
    if (top.kind != Kind::Folder)
        return 0;
    MakeDeletable(parent, top);
    return RemoveTree(parent, top);
}
