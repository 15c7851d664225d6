// Directories inside a storage: walking paths, the current directory, making and removing
// directories and objects, renaming, second names, and listing by pattern or by class.
#include <cstring>
#include <vector>

#include "resfile/ui_storage.h"

using namespace storage_format;

namespace {

// Search state shared by all storages: one search of each kind at a time.
const char* matchPattern = nullptr;
// Byte offset in the current directory where the pattern search goes on; classPosition is the same
// for the class search.
int32_t matchPosition = 0;
int16_t matchClass = 0;
int32_t classPosition = 0;
// Holds the name a search returns, so the next match of either kind, in whichever storage,
// overwrites it.
char foundName[kMaxEntryName + 1] = {};

// The parts of a path split at every "~"; a "~" at the end adds nothing.
std::vector<std::string_view> PathParts(std::string_view path) {
    // "~A~B" gives "", "A" and "B", while "A~" gives just "A". WalkPath takes an empty part as the
    // root.
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t end = path.find(kPathSeparator, start);
        if (end == std::string_view::npos) {
            if (start < path.size() || parts.empty()) parts.push_back(path.substr(start));
            return parts;
        }
        parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
}

// Gives "B" for "A~B" and an empty view for "A~", which callers reject. The view points into the
// text of name and must not outlive it.
std::string_view LastComponent(std::string_view name) {
    size_t last = name.rfind(kPathSeparator);
    return last == std::string_view::npos ? name : name.substr(last + 1);
}

// Takes the size from the open inode record; without one, the 0 ends the listing loops at once.
int32_t DirectorySize(STORAGE_STREAM& directory) {
    OPEN_INODE* record = directory.InodeRecord();
    return record != nullptr ? record->inode.size : 0;
}

// Checked before an inode's data are read as entries: the size must lie between 0 and 4232448
// bytes (16533 blocks of 256).
bool PlausibleDirectory(const STORAGE_INODE& inode) {
    return (inode.linkCount & kDirectoryBit) && inode.size >= 0 && inode.size <= kMaxObjectBytes;
}

}  // namespace

// Opens one directory after another, looking up each part in the one before and starting at the
// current directory. With stripLast 1 the last part is left off, which gives the parent of the
// named object. The result is borrowed if no directory had to be opened, otherwise owned, and
// empty on failure.
DirectoryRef UI_STORAGE::WalkPath(std::string_view path, int stripLast) {
    if (path.empty() || !currentDirectory) return {};
    std::string_view copy = path;
    if (stripLast == 1) {
        size_t last = copy.rfind(kPathSeparator);
        if (last == std::string_view::npos) return {};
        // In "~A" the separator is at 0, and one character is kept so that the root remains;
        // "~D~A" is cut to "~D".
        copy = copy.substr(0, last == 0 ? 1 : last);
    }
    if (copy.empty()) return {};

    DirectoryRef cur = DirectoryRef::Borrowed(currentDirectory.get());
    const uint16_t flags = currentDirectory->streamFlags;
    for (std::string_view part : PathParts(copy)) {
        OPEN_INODE* here = cur->InodeRecord();
        if (here == nullptr) return {};
        DIRECTORY_ENTRY entry = rootEntry;
        STORAGE_INODE inode;
        if (part.empty()) {
            // Already at the root, so it is not opened a second time.
            if (here->inodeNumber == 0) continue;
            if (AccessInode(0, inode, 0) != 0) return {};
        } else {
            if (cur->FindEntry(part) != 1 || cur->ReadEntry(entry) <= 0) return {};
            // An open inode may have changes that are not in the file yet, so the copy in
            // openInodes is preferred.
            int open = FindOpenInode(entry.inodeNumber);
            if (open >= 0) {
                inode = openInodes[open].inode;
            } else {
                // That the directory is not open is no failure here, so an error left by the
                // lookup must not linger.
                storageError = 0;
                if (AccessInode(entry.inodeNumber, inode, 0) != 0) return {};
            }
        }
        if (!PlausibleDirectory(inode)) return {};
        auto next = std::make_unique<STORAGE_STREAM>();
        next->classID = entry.classID;
        next->objectName = entry.name;
        next->streamFlags = flags;
        next->RegisterInode(*this, entry, inode, 0);
        if (next->streamError != 0) return {};
        cur = DirectoryRef::Owned(std::move(next));
    }
    return cur;
}

// Splits name into a directory and an entry name. "A" has no separator, so WalkPath gives nothing
// and the current directory serves; "~D~A" gives the directory D under the root, and "A".
void UI_STORAGE::ResolveName(std::string_view name, DirectoryRef& directory,
                             std::string_view& last) {
    directory = WalkPath(name, 1);
    if (!directory) directory = DirectoryRef::Borrowed(currentDirectory.get());
    last = LastComponent(name);
}

int UI_STORAGE::ChangeDirectory(std::string_view path) {
    if (storageError != 0) return -1;
    DirectoryRef directory = WalkPath(path, 0);
    if (!directory) return -1;
    // A borrowed result is the current directory itself and must stay open. An owned one replaces
    // it, and the old one is closed only now because the walk started from it.
    if (directory.IsOwned()) {
        currentDirectory->CloseStream();
        currentDirectory = directory.Release();
    }
    return 0;
}

// Creates the inode, its "." entry, the name in the parent and the ".." entry. "~" makes the root,
// which needs a storage without a current directory; its ".." leads back to itself. The link count
// starts at 1 for the name and becomes 2 with ".", and a new subdirectory adds 1 to its parent for
// "..". RemoveDirectory relies on these counts.
int UI_STORAGE::MakeDirectory(std::string_view name) {
    if (storageError != 0 || !(storageFlags & STORAGE_WRITE)) return -1;
    const bool root = name == "~";
    DirectoryRef parent;
    std::string_view last;
    uint32_t number = 0;
    if (root) {
        if (currentDirectory) return -1;
        number = AllocateInode();
        // The root is inode 0, so the number cannot signal failure here and storageError decides;
        // for other directories 0 means failure.
        if (storageError != 0) return -1;
    } else {
        if (!currentDirectory) return -1;
        ResolveName(name, parent, last);
        if (last.empty() || last.size() > kMaxEntryName || parent->FindEntry(last) == 1) return -1;
        number = AllocateInode();
        if (number == 0) return -1;
    }
    int32_t now = files.Now();
    DIRECTORY_ENTRY entry{number, 0, 0, 0, std::string(last)};
    STORAGE_INODE inode;
    inode.linkCount = 1;
    inode.createTime = inode.modifyTime = now;
    header->modifyTime = now;
    timePending = 0;

    int slot = AllocateOpenSlot();
    if (slot < 0) return -1;
    openInodes[slot] = OPEN_INODE{1, 0, number, inode, 0, 0};
    auto made = std::make_unique<STORAGE_STREAM>();
    made->storage = this;
    made->inodeSlot = static_cast<int16_t>(slot);
    made->position = 0;
    made->streamFlags = STORAGE_WRITE;
    // Stays valid after the move below, which gives the root's stream to currentDirectory and
    // leaves made null, so that it is not closed at the end.
    STORAGE_STREAM* stream = made.get();
    if (!currentDirectory) currentDirectory = std::move(made);

    entry.name.assign(1, '.');
    stream->WriteEntry(entry);
    if (!root) {
        OPEN_INODE* up = parent->InodeRecord();
        entry.name = std::string(last);
        parent->position = up->inode.size;
        parent->WriteEntry(entry);
        up = parent->InodeRecord();
        // From here on the entry describes "..", so it takes the parent's inode number and the
        // parent gains a link.
        entry.inodeNumber = up->inodeNumber;
        ++up->inode.linkCount;
    }
    ++openInodes[slot].inode.linkCount;
    entry.name.assign(2, '.');
    stream->WriteEntry(entry);
    // The bit joins the finished count: 2 becomes 0x8002.
    openInodes[slot].inode.linkCount |= kDirectoryBit;
    if (made) made->CloseStream();
    return 0;
}

// Closes the gap left by a dropped entry, by copying the later entries down to start. The position
// must be just past that entry on the call. If it spans bytes 20 to 34 of 80, reading begins at
// 34, writing at 20, and the size ends at 66 if the entries keep their lengths. The position is
// left at the new end, which RenameEntry uses.
void UI_STORAGE::Compact(STORAGE_STREAM& directory, int32_t start) {
    int32_t read = directory.position;
    int32_t write = start;
    DIRECTORY_ENTRY entry;
    while (read < DirectorySize(directory)) {
        directory.position = read;
        if (directory.ReadEntry(entry) <= 0) break;  // what cannot be read is dropped
        read = directory.position;
        directory.position = write;
        if (directory.WriteEntry(entry) <= 0) break;
        write = directory.position;
    }
    directory.position = write;
    if (OPEN_INODE* record = directory.InodeRecord()) {
        record->inode.size = write;
        record->modified = 1;
    }
}

// Keeps an earlier error as it is; a storage opened without STORAGE_WRITE gets
// STORAGE_ERROR_REFUSED.
bool UI_STORAGE::MayChange() {
    if (storageError != 0) return false;
    if (!(storageFlags & STORAGE_WRITE)) {
        storageError = STORAGE_ERROR_REFUSED;
        return false;
    }
    return true;
}

// Removes one name, and frees the blocks and the inode when it was the last. An object that is
// open is refused, because the inode changed here is the one loaded by AccessInode, not the copy
// in openInodes.
int UI_STORAGE::RemoveObject(std::string_view name) {
    if (!MayChange()) return -1;
    DirectoryRef directory;
    std::string_view last;
    ResolveName(name, directory, last);
    if (last.empty() || directory->FindEntry(last) != 1) {
        storageError = STORAGE_ERROR_NOT_FOUND;
        return -1;
    }
    int32_t start = directory->position;
    DIRECTORY_ENTRY entry;
    if (directory->ReadEntry(entry) <= 0) return -1;
    if (FindOpenInode(entry.inodeNumber) >= 0) return -1;
    storageError = 0;
    STORAGE_INODE inode;
    if (AccessInode(entry.inodeNumber, inode, 0) != 0) return -1;
    if (inode.linkCount & kDirectoryBit) {
        storageError = STORAGE_ERROR_REFUSED;
        return -1;
    }
    if (inode.linkCount == 0) {
        storageError = STORAGE_ERROR_INVALID;
        return -1;
    }
    // ReadEntry left the position just past the entry, where Compact begins to read. This comes
    // after the checks, so a refused object keeps its name.
    Compact(*directory, start);
    --inode.linkCount;
    // Other names still lead to the object, so its blocks stay and only the lower count is stored.
    if (inode.linkCount > 0) return AccessInode(entry.inodeNumber, inode, 1);
    if (FreeInodeBlocks(inode) != 0) return -1;
    // The inode becomes the front of the free list, so it must take over the old head before the
    // header is pointed at it. Its count is 0 by now, which marks it free.
    inode.nextFreeHigh = header->freeInodeHigh;
    inode.nextFreeLow = header->freeInodeLow;
    SetFreeInodeHead(*header, entry.inodeNumber);
    return AccessInode(entry.inodeNumber, inode, 1);
}

// Checks that the directory is empty, turns its inode into that of a plain object with one name,
// and leaves the removal to RemoveObject.
int UI_STORAGE::RemoveDirectory(std::string_view name) {
    if (!MayChange()) return -1;
    {
        DirectoryRef parent;
        std::string_view last;
        ResolveName(name, parent, last);
        if (last.empty() || parent->FindEntry(last) != 1) return -1;
        DIRECTORY_ENTRY entry;
        if (parent->ReadEntry(entry) <= 0) return -1;
        if (FindOpenInode(entry.inodeNumber) >= 0) return -1;
        storageError = 0;
        STORAGE_INODE inode;
        if (AccessInode(entry.inodeNumber, inode, 0) != 0) return -1;
        // Exactly 2 links, the name and ".", mean no subdirectories, since the ".." of each would
        // add one. Objects inside do not show in this count, so the entries are counted below.
        if (inode.linkCount != (kDirectoryBit | 2)) return -1;
        if (!PlausibleDirectory(inode)) return -1;
        {
            // "." and ".." make 2 entries, so a third means the directory is in use. The block
            // ends this stream before RemoveObject, which refuses an inode that is open.
            STORAGE_STREAM contents;
            contents.streamFlags = STORAGE_READ;
            contents.RegisterInode(*this, entry, inode, 0);
            if (contents.streamError != 0) return -1;
            int entries = 0;
            DIRECTORY_ENTRY inside;
            while (contents.position < inode.size && contents.ReadEntry(inside) > 0) ++entries;
            if (entries > 2) return -1;
        }
        OPEN_INODE* current = currentDirectory->InodeRecord();
        if (current != nullptr && current->inodeNumber == entry.inodeNumber) return -1;
        // A count of 1 without the directory bit is what lets RemoveObject accept the inode and
        // free it.
        inode.linkCount = 1;
        if (AccessInode(entry.inodeNumber, inode, 1) != 0) return -1;
        if (OPEN_INODE* up = parent->InodeRecord()) {
            // The ".." that disappears was one of the parent's links.
            --up->inode.linkCount;
            up->modified = 1;
        }
    }
    return RemoveObject(name);
}

// Works in the current directory only and does not split paths. The entry keeps its inode number
// and class but moves to the end of the directory, so the listing order changes.
int UI_STORAGE::RenameEntry(std::string_view oldName, std::string_view newName) {
    if (!MayChange()) return -1;
    if (newName.empty() || newName.size() > kMaxEntryName) {
        storageError = STORAGE_ERROR_INVALID;
        return -1;
    }
    STORAGE_STREAM& directory = *currentDirectory;
    if (directory.FindEntry(newName) == 1) {
        storageError = STORAGE_ERROR_REFUSED;
        return -1;
    }
    // Searching moves the position, so the old name is looked up last: start must be the offset of
    // its entry.
    if (directory.FindEntry(oldName) != 1) {
        storageError = STORAGE_ERROR_NOT_FOUND;
        return -1;
    }
    int32_t start = directory.position;
    DIRECTORY_ENTRY entry;
    if (directory.ReadEntry(entry) <= 0) return -1;
    if (FindOpenInode(entry.inodeNumber) >= 0) return -1;
    storageError = 0;
    Compact(directory, start);
    entry.name = std::string(newName);
    if (directory.WriteEntry(entry) <= 0) return -1;
    directory.InodeRecord()->inode.size = directory.position;
    return 0;
}

// Gives an object a second name by copying its entry, class included, under newName, which may lie
// in another directory. Directories are refused.
int UI_STORAGE::AddLink(std::string_view existing, std::string_view newName) {
    if (!MayChange()) return -1;
    DIRECTORY_ENTRY entry;
    {
        DirectoryRef directory;
        std::string_view last;
        ResolveName(existing, directory, last);
        if (last.empty() || directory->FindEntry(last) != 1) {
            storageError = STORAGE_ERROR_NOT_FOUND;
            return -1;
        }
        if (directory->ReadEntry(entry) <= 0) return -1;
    }
    if (FindOpenInode(entry.inodeNumber) >= 0) return -1;
    storageError = 0;
    STORAGE_INODE inode;
    if (AccessInode(entry.inodeNumber, inode, 0) != 0) return -1;
    if (inode.linkCount & kDirectoryBit) {
        storageError = STORAGE_ERROR_REFUSED;
        return -1;
    }
    {
        DirectoryRef directory;
        std::string_view last;
        ResolveName(newName, directory, last);
        if (last.empty() || last.size() > kMaxEntryName) {
            storageError = STORAGE_ERROR_INVALID;
            return -1;
        }
        if (directory->FindEntry(last) == 1) {
            storageError = STORAGE_ERROR_REFUSED;
            return -1;
        }
        entry.name = std::string(last);
        // Appends the entry at the end of the directory.
        directory->position = DirectorySize(*directory);
        directory->WriteEntry(entry);
    }
    // With 2 links, RemoveObject on either name goes back to 1 and keeps the data.
    ++inode.linkCount;
    return AccessInode(entry.inodeNumber, inode, 1);
}

// Compares case-sensitively: "?" stands for one character and "*" for a run. For "A*C" and "ABBC",
// the "*" tries "C" against "BBC", "BC" and "C", and the last one matches.
int UI_STORAGE::WildcardMatch(std::string_view pattern, std::string_view name) {
    size_t p = 0;
    size_t t = 0;
    for (;;) {
        if (p == pattern.size()) return t == name.size() ? 1 : 0;
        if (t < name.size() && (pattern[p] == name[t] || pattern[p] == '?')) {
            ++p;
            ++t;
            continue;
        }
        if (pattern[p] != '*') return 0;
        // A "*" at the end takes whatever is left, even nothing.
        if (p + 1 == pattern.size()) return 1;
        for (size_t i = t; i < name.size(); ++i)
            if (WildcardMatch(pattern.substr(p + 1), name.substr(i)) == 1) return 1;
        return 0;
    }
}

// Shared by both searches, each with its own position, so they can run side by side. The position
// is an offset in the current directory, so a search has to start afresh after ChangeDirectory or
// a removal there.
const char* UI_STORAGE::NextEntry(bool byClass) {
    if (storageError != 0 || !currentDirectory) return nullptr;
    STORAGE_STREAM& directory = *currentDirectory;
    int32_t& at = byClass ? classPosition : matchPosition;
    directory.position = at;
    DIRECTORY_ENTRY entry;
    while (directory.position < DirectorySize(directory)) {
        if (directory.ReadEntry(entry) <= 0) return nullptr;
        bool match =
            byClass ? entry.classID == matchClass : WildcardMatch(matchPattern, entry.name) == 1;
        if (match) {
            // Saved just past the match, because other methods move directory.position between
            // calls.
            at = directory.position;
            // foundName has room for kMaxEntryName characters and the closing zero, so a longer
            // name must not get here.
            std::memcpy(foundName, entry.name.c_str(), entry.name.size() + 1);
            return foundName;
        }
    }
    return nullptr;
}

// Only the pointer is kept, so the pattern text must stay alive and unchanged for the
// FindNextMatch calls that follow.
const char* UI_STORAGE::FindFirstMatch(const char* pattern) {
    if (storageError != 0 || pattern == nullptr) return nullptr;
    matchPosition = 0;
    matchPattern = pattern;
    return FindNextMatch();
}

const char* UI_STORAGE::FindNextMatch() {
    if (matchPattern == nullptr) return nullptr;
    return NextEntry(false);
}

// Directories made by MakeDirectory have class 0, as do their "." and ".." entries, so a search
// for 0 finds these too.
const char* UI_STORAGE::FindFirstByClass(int16_t classID) {
    if (storageError != 0) return nullptr;
    classPosition = 0;
    matchClass = classID;
    return FindNextByClass();
}

const char* UI_STORAGE::FindNextByClass() { return NextEntry(true); }
