// Opening and closing a storage, its file transfers and the static name operations.
#include "resfile/ui_storage.h"

#include <algorithm>
#include <cerrno>

#include "base/ascii_case.h"

using namespace storage_format;

// Leaves owned_ empty, so the referenced stream stays open when the reference goes away.
DirectoryRef DirectoryRef::Borrowed(STORAGE_STREAM* current) {
    DirectoryRef ref;
    ref.stream_ = current;
    return ref;
}

DirectoryRef DirectoryRef::Owned(std::unique_ptr<STORAGE_STREAM> stream) {
    DirectoryRef ref;
    // The raw pointer has to be taken before the move, which empties `stream`.
    ref.stream_ = stream.get();
    ref.owned_ = std::move(stream);
    return ref;
}

// Hands over ownership and empties the reference. A borrowed reference has nothing to hand over
// and returns null.
std::unique_ptr<STORAGE_STREAM> DirectoryRef::Release() {
    stream_ = nullptr;
    return std::move(owned_);
}

UI_STORAGE::UI_STORAGE(FileSystem& fileSystem) : files(fileSystem) {}

UI_STORAGE::UI_STORAGE(std::string_view name, uint16_t flags, FileSystem& fileSystem)
    : files(fileSystem) {
    OpenStorage(name, flags);
}

UI_STORAGE::~UI_STORAGE() { CloseStorage(); }

// Turns a short transfer into an error, so callers need only one test. ReadHeader relies on this
// to refuse a file shorter than a header.
int UI_STORAGE::ReadAt(int handle, uint32_t offset, void* buffer, size_t count) {
    size_t moved = 0;
    if (int error = files.ReadAtOffset(handle, offset, buffer, count, moved)) return error;
    return moved == count ? 0 : STORAGE_ERROR_INVALID;
}

int UI_STORAGE::WriteAt(int handle, uint32_t offset, const void* buffer, size_t count) {
    size_t moved = 0;
    if (int error = files.WriteAtOffset(handle, offset, buffer, count, moved)) return error;
    return moved == count ? 0 : STORAGE_ERROR_INVALID;
}

std::string UI_STORAGE::MakePath(std::string_view directory, std::string_view name,
                                 const char* extension) {
    std::string out(directory);
    // DATA and MAIN.RES give DATA\MAIN.RES, while C: gives C:MAIN.RES, because a separator there
    // would name the root of the drive. An empty directory adds nothing.
    if (!out.empty() && out.back() != '\\' && out.back() != '/' && out.back() != ':') out += '\\';
    out += name;
    if (extension != nullptr) ChangeExtension(out, extension);
    return base::ascii_upper(out);
}

void UI_STORAGE::ChangeExtension(std::string& path, const char* extension) {
    if (size_t dot = path.rfind('.'); dot != std::string::npos) path.resize(dot);
    if (extension != nullptr) path += extension;
}

// Cuts a name into four parts: C:\DATA\MAIN.RES~FONTS~BIG gives directory C:\DATA, file MAIN.RES,
// object path ~FONTS and object name BIG. With a single ~ the object path is empty.
StorageNameParts UI_STORAGE::SplitName(std::string_view name) {
    // The host's "/" separates directories as "\\" does, so a "~" in a directory is no object
    // separator: only the part after the last separator is split.
    auto separator = [](char c) { return c == '\\' || c == '/'; };
    size_t end = name.size();
    size_t p = name.find_last_of("\\/");
    if (p == std::string_view::npos) p = name.rfind(':');
    if (p == std::string_view::npos) p = 0;
    if (p < end && name[p] == ':')
        ++p;
    else if (p < end && separator(name[p]) && (p == 0 || (p == 2 && name[1] == ':')))
        ++p;
    size_t q = std::min(name.find('~', p), end);
    size_t r = name.rfind('~');
    // A last ~ before q lies in the directory part, so the name has no object part.
    r = (r == std::string_view::npos || r < q) ? end : r;

    StorageNameParts parts;
    parts.directory = base::ascii_upper(name.substr(0, p));
    if (p < end && separator(name[p])) ++p;
    parts.file = base::ascii_upper(name.substr(p, q - p));
    parts.objectPath = std::string(name.substr(q, r - q));
    if (r < end && name[r] == '~') ++r;
    // Object names keep their case, unlike directory and file, because FindEntry compares exact
    // bytes.
    parts.objectName = std::string(name.substr(r));
    return parts;
}

// Tests a path by trying to create it as a new file, and removes the file again if that works.
// Mode 0 returns 1 when the file already exists, mode 1 when it could be created.
int UI_STORAGE::ProbeFile(const std::string& path, int mode) {
    int handle = -1;
    int error = files.Open(path, FileMode::kCreateNew, handle);
    if (error == 0) {
        files.Close(handle);
        files.Remove(path);
        return mode == 1 ? 1 : 0;
    }
    return (mode == 0 && error == EEXIST) ? 1 : 0;
}

// Streams have to be closed first: once the table is empty, InodeRecord rejects their slots and
// nothing is written back.
void UI_STORAGE::ReleaseStorageMemory() {
    cacheMemory.clear();
    cacheSlots.clear();
    cacheCount = 0;
    openInodes.clear();
    openCount = 0;
    header.reset();
}

void UI_STORAGE::OpenStorage(std::string_view name, uint16_t flags) {
    CloseStorage();
    StartEmpty(flags);
    LocateFile(name);
    // Nothing is open yet at this point, so the fields are reset by hand; FailOpen would close a
    // handle that does not exist.
    if (int error = OpenFile()) {
        fileHandle = -1;
        tempName.clear();
        storageError = static_cast<int16_t>(error);
        return;
    }
    // Every later failure closes the storage again and removes its working copy.
    int16_t error = FillWorkingCopy();
    if (error == 0) error = ReadHeader();
    if (error == 0) {
        SetUpTables();
        error = BindRoot();
    }
    if (error != 0) return FailOpen(error);
    storageError = 0;
}

void UI_STORAGE::StartEmpty(uint16_t flags) {
    storageError = 0;
    ReleaseStorageMemory();
    currentDirectory.reset();
    fileHandle = -1;
    tempName.clear();
    // Makes the first Save after opening keep the previous file as a backup.
    backupPending = 1;
    timePending = 0;
    storageFlags = flags;
}

void UI_STORAGE::LocateFile(std::string_view name) {
    StorageNameParts parts = SplitName(name);
    directoryName = parts.directory;
    fileName = parts.file;

    bool found = false;
    if (!(storageFlags & STORAGE_CREATE)) {
        found = files.Status(MakePath(directoryName, fileName)) == 0;
        for (size_t i = 0; !found && i < searchPath.size(); ++i) {
            // A directory given in the name is looked up below each search directory. If no place
            // has the file, directoryName stays as given, and a new storage is created there.
            std::string directory = MakePath(searchPath[i], directoryName);
            if (files.Status(MakePath(directory, fileName)) == 0) {
                directoryName = directory;
                found = true;
            }
        }
    }
    if (storageFlags & STORAGE_CREATE_IF_MISSING) {
        storageFlags |= STORAGE_WRITE;
        // From here on the later steps need to test only STORAGE_CREATE to tell a new storage from
        // an existing one.
        if (!found) storageFlags |= STORAGE_CREATE;
    }
}

int UI_STORAGE::OpenFile() {
    // A writable storage works on a temporary file in the same directory, and the storage file
    // stays unchanged until Save. A missing storage file is therefore not noticed here but in
    // ReadHeader.
    if (storageFlags & STORAGE_WRITE) {
        tempName = MakePath(directoryName, files.TemporaryName(directoryName));
        return files.Open(tempName, FileMode::kCreateTruncate, fileHandle);
    }
    return files.Open(MakePath(directoryName, fileName), FileMode::kReadOnly, fileHandle);
}

int16_t UI_STORAGE::FillWorkingCopy() {
    header = std::make_unique<STORAGE_HEADER>();
    if (storageFlags & STORAGE_CREATE) {
        *header = NewHeader(files.Now());
        // The cache and the open-inode table are still empty, so this writes only the header.
        return Flush() != 0 ? ErrorOr(STORAGE_ERROR_INVALID) : 0;
    }
    if (!(storageFlags & STORAGE_WRITE)) return 0;
    // A storage file that cannot be opened leaves the copy empty: the header check refuses it.
    int source = -1;
    if (files.Open(MakePath(directoryName, fileName), FileMode::kReadOnly, source) != 0) return 0;
    // A copy cut short would be saved over the storage file later.
    const int error = CopyFile(source, fileHandle);
    files.Close(source);
    return static_cast<int16_t>(error);
}

int16_t UI_STORAGE::ReadHeader() {
    HeaderBytes bytes{};
    if (ReadAt(fileHandle, 0, bytes.data(), bytes.size()) != 0) return STORAGE_ERROR_INVALID;
    DecodeHeader(bytes, *header);
    // A 3.0 header is raised to the current minor version in memory, with freeInodeHigh set to 0
    // in place of what was decoded.
    if (header->majorVersion == 3 && header->minorVersion == 0) {
        header->freeInodeHigh = 0;
        header->minorVersion = kMinorVersion;
    }
    if (header->magic != kMagic || header->majorVersion < kMajorVersion)
        return STORAGE_ERROR_INVALID;
    // Counted in memory; in a working copy it reaches the storage file only through Save.
    ++header->openCounter;
    return 0;
}

void UI_STORAGE::SetUpTables() {
    cacheCount = cacheBlockCount;
    cacheMemory.assign(size_t{cacheCount} * kBlockSize, 0);
    cacheSlots.resize(cacheCount);
    for (uint16_t i = 0; i < cacheCount; ++i) cacheSlots[i] = CACHE_SLOT{i, 0, 0, 0};

    openInodes.assign(5, OPEN_INODE{});
    // Has to match the size of openInodes, since InodeRecord checks a slot against both. BindRoot
    // needs slot 0 to exist already.
    openCount = 5;
}

int16_t UI_STORAGE::BindRoot() {
    if (storageFlags & STORAGE_CREATE) {
        return MakeDirectory("~") != 0 ? ErrorOr(STORAGE_ERROR_INVALID) : 0;
    }
    // The root is bound by hand because OpenStream needs a current directory to start from. The
    // useCount of 1 stands for currentDirectory, whose CloseStream takes it back to 0.
    OPEN_INODE& root = openInodes[0];
    root = OPEN_INODE{};
    root.useCount = 1;
    if (AccessInode(0, root.inode, 0) != 0) return ErrorOr(STORAGE_ERROR_INVALID);
    // A root that is no directory, or whose size cannot be, is not a storage file.
    if (!(root.inode.linkCount & kDirectoryBit) || root.inode.size < 0 ||
        root.inode.size > kMaxObjectBytes)
        return STORAGE_ERROR_INVALID;
    currentDirectory = std::make_unique<STORAGE_STREAM>();
    currentDirectory->streamFlags = storageFlags;
    currentDirectory->storage = this;
    currentDirectory->inodeSlot = 0;
    currentDirectory->position = 0;
    return 0;
}

int16_t UI_STORAGE::ErrorOr(int16_t fallback) const {
    return storageError != 0 ? storageError : fallback;
}

void UI_STORAGE::FailOpen(int16_t error) {
    // Goes first, because closing the stream can still write its inode and needs the file handle
    // and the record for that.
    currentDirectory.reset();
    files.Close(fileHandle);
    fileHandle = -1;
    if (!tempName.empty()) files.Remove(tempName);
    tempName.clear();
    ReleaseStorageMemory();
    storageError = error;
}

// Copies from the start of both files, wherever their positions were. Nothing here shortens `to`,
// so it has to be newly truncated, as it is in Save and FillWorkingCopy.
int UI_STORAGE::CopyFile(int from, int to) {
    std::vector<uint8_t> piece(4096);
    int64_t at = 0;
    if (int error = files.Seek(from, 0, at)) return error;
    if (int error = files.Seek(to, 0, at)) return error;
    for (;;) {
        size_t got = 0;
        if (int error = files.Read(from, piece.data(), piece.size(), got)) return error;
        if (got == 0) return 0;
        size_t put = 0;
        if (int error = files.Write(to, piece.data(), got, put)) return error;
        if (put != got) return STORAGE_ERROR_INVALID;
    }
}

void UI_STORAGE::CloseStorage() {
    // Makes a second call harmless, such as the destructor's after an explicit close.
    if (fileHandle == -1) return;
    Flush();
    if (currentDirectory) currentDirectory->CloseStream();
    currentDirectory.reset();
    files.Close(fileHandle);
    // Closing does not save: changes not passed to Save or SaveAs disappear with the working copy.
    if (!tempName.empty()) files.Remove(tempName);
    fileHandle = -1;
    ReleaseStorageMemory();
}
