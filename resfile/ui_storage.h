// UI_STORAGE: one open storage file, a small file system of 256-byte blocks in one file
// (resfile/FORMAT.md). It owns its block cache, its open-inode table, its in-memory header and
// its current-directory stream. A writable storage works on a private working copy; the
// storage file changes only when it is saved. Every failure is a status: the last error
// number stays in `storageError`, and most operations refuse to work while it is not 0.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "resfile/directory_entry.h"
#include "resfile/file_system.h"
#include "resfile/storage_format.h"
#include "resfile/storage_stats.h"
#include "resfile/storage_stream.h"

struct CACHE_SLOT {
    uint16_t bufferIndex = 0;  // the 256-byte buffer the slot owns
    uint16_t blockNumber = 0;  // the block held; 0 = none
    uint8_t dirty = 0;
    uint8_t useCount = 0;  // 0 = not held
};

// The parts of a name "DIR\FILE.EXT~PATH~NAME" (SplitName).
struct StorageNameParts {
    std::string directory;   // upper case
    std::string file;        // upper case
    std::string objectName;  // as written; empty without "~"
    std::string objectPath;  // as written, from the first "~" to the last; empty with one or none
};

// A directory stream handed out by WalkPath or ResolveName: either the storage's current
// directory (borrowed) or a stream of the caller's own, closed when the reference goes.
class DirectoryRef {
public:
    DirectoryRef() = default;
    static DirectoryRef Borrowed(STORAGE_STREAM* current);
    static DirectoryRef Owned(std::unique_ptr<STORAGE_STREAM> stream);
    STORAGE_STREAM* get() const { return stream_; }
    STORAGE_STREAM* operator->() const { return stream_; }
    STORAGE_STREAM& operator*() const { return *stream_; }
    explicit operator bool() const { return stream_ != nullptr; }
    bool IsOwned() const { return owned_ != nullptr; }
    std::unique_ptr<STORAGE_STREAM> Release();

private:
    STORAGE_STREAM* stream_ = nullptr;
    std::unique_ptr<STORAGE_STREAM> owned_;
};

class UI_STORAGE {
public:
    // A closed storage (`fileHandle` -1). `files` is the host seam; it must outlive the storage.
    explicit UI_STORAGE(FileSystem& files = DefaultFileSystem());
    // OpenStorage(name, flags).
    UI_STORAGE(std::string_view name, uint16_t flags, FileSystem& files = DefaultFileSystem());
    ~UI_STORAGE();  // CloseStorage
    UI_STORAGE(const UI_STORAGE&) = delete;
    UI_STORAGE& operator=(const UI_STORAGE&) = delete;

    // ---- Opening and closing ----
    // Opens the storage file `name` ("DIR\FILE.DAT", an object part after "~" is ignored) with
    // STORAGE_READ, STORAGE_WRITE, STORAGE_CREATE and STORAGE_CREATE_IF_MISSING. The file is
    // looked for as named, then in each `searchPath` directory. `storageError` afterwards: 0 open;
    // the host's errno (2 missing) when the file cannot be opened or created; 22 not a storage
    // file; 12 no memory for the cache; in every failure the storage is closed.
    void OpenStorage(std::string_view name, uint16_t flags);
    // Flushes (writable storages), closes the current directory and the file, and deletes the
    // working copy: what was not saved is lost. Nothing happens on a closed storage.
    void CloseStorage();

    // Seek to `offset` and move `count` bytes: 0, or an errno value (22 for a short transfer).
    int ReadAt(int handle, uint32_t offset, void* buffer, size_t count);
    int WriteAt(int handle, uint32_t offset, const void* buffer, size_t count);

    // directory + "\" (unless it ends in "\" or ":") + name, the extension changed when given,
    // upper-cased (ASCII letters only).
    static std::string MakePath(std::string_view directory, std::string_view name,
                                const char* extension = nullptr);
    // Cuts `path` at its last "." and appends `extension` when given.
    static void ChangeExtension(std::string& path, const char* extension);
    static StorageNameParts SplitName(std::string_view name);
    // Mode 0: 1 when `path` exists. Mode 1: 1 when it can be created. A probe file is removed.
    int ProbeFile(const std::string& path, int mode);

    // ---- Block cache and allocation (internal to the subsystem, public for its tests) ----
    // The cached bytes of block b, held until ReleaseBlock; nullptr for block 0 or when the block
    // cannot be read or a dirty slot written back (the error then in `storageError`), or when
    // every slot is held (34).
    uint8_t* GetBlock(uint16_t b);
    // Ends every hold on the block; marks it changed when `dirty` and the storage is writable.
    void ReleaseBlock(uint8_t* block, bool dirty);
    // A zeroed block now owned by the caller, from the free-block list or appended; 0 on failure.
    uint16_t AllocateBlock();
    // Returns block b to the free-block list; 0 is ignored.
    void FreeBlock(uint16_t b);
    // Appends an inode group whose inodes chain f+1, f+2, ...; its first block, 0 on failure.
    uint16_t NewInodeGroup(uint32_t f);
    // The next free inode, taken off the free-inode list; 0 on failure (0 is the root).
    uint32_t AllocateInode();
    // Reads (mode 0) or writes (mode 1) inode n directly in the file, creating its group when
    // needed; 0, or -1 (22 for an inode beyond the last group or a bad mode, else the
    // transfer's error, in `storageError`).
    int AccessInode(uint32_t n, STORAGE_INODE& inode, int mode);
    // Frees every data and index block of `inode` and clears its block numbers; 0, or 1 when an
    // index block could not be read.
    int FreeInodeBlocks(STORAGE_INODE& inode);
    // Index of the record in use for inode n; -1 with `storageError` 13 when none.
    int FindOpenInode(uint32_t n);
    // Index of a free open-inode record (the table grows by 5); -1 with 12 on no memory.
    int AllocateOpenSlot();

    // ---- Directories ----
    // The directory named by `path` ("~" root, "~A~B", "A" from the current directory); with
    // stripLast 1 the last component is left out. Empty on failure (no error number).
    DirectoryRef WalkPath(std::string_view path, int stripLast);
    // The directory holding `name` (the current one when its directory part does not exist)
    // and the last component, a view into `name`.
    void ResolveName(std::string_view name, DirectoryRef& directory, std::string_view& last);
    // 0 with the current directory moved to `path`, or -1 (it is kept).
    int ChangeDirectory(std::string_view path);
    // 0 or -1; "~" only while a storage is being created.
    int MakeDirectory(std::string_view name);
    // Removes an empty directory: 0, or -1.
    int RemoveDirectory(std::string_view name);
    // Removes one name of an object, freeing it with its last name: 0, or -1 (13 read-only or a
    // directory, 2 missing, 22 a free inode).
    int RemoveObject(std::string_view name);
    // Renames an entry of the current directory, moving it to the end: 0, or -1 (13, 2).
    int RenameEntry(std::string_view oldName, std::string_view newName);
    // Gives an object a second name: 0, or -1.
    int AddLink(std::string_view existing, std::string_view newName);
    // 1 when `name` matches `pattern` ("*" any run, "?" one character; case counts).
    static int WildcardMatch(std::string_view pattern, std::string_view name);
    // Searches of the current directory; the name found (valid until the next search step), or
    // nullptr at the end or on failure. One search of each kind at a time, program-wide.
    const char* FindFirstMatch(const char* pattern);
    const char* FindNextMatch();
    const char* FindFirstByClass(int16_t classID);
    const char* FindNextByClass();

    // ---- Saving ----
    // Writes changed blocks, the header and the open inodes to the working copy: 0, or -1.
    int Flush();
    // Copies the working copy over the storage file, rotating `backups` (0 to 9) numbered
    // backups NAME.BK1.. at the first save: 0, or -1 (13 when not writable). The copy goes to
    // a fresh file beside it, synced and renamed into place: the storage file is the old one
    // or the new one whatever fails, and 0 means the new one is on the device.
    int Save(int backups);
    // Saves under a new name from now on: 0, or -1.
    int SaveAs(std::string_view name, int backups);
    // major x 100 + minor.
    int Version() const;
    // The shared stats record of the storage file.
    const STORAGE_STATS* StorageStats();

    // Settings shared by all storages.
    static inline uint16_t cacheBlockCount = 32;
    static inline std::vector<std::string> searchPath;

    int16_t storageError = 0;
    uint16_t openCount = 0;
    std::vector<OPEN_INODE> openInodes;
    std::unique_ptr<STORAGE_STREAM> currentDirectory;
    int fileHandle = -1;
    std::string directoryName;
    std::string fileName;
    std::string tempName;
    uint16_t backupPending = 1;
    uint16_t storageFlags = 0;
    uint16_t timePending = 0;
    std::unique_ptr<STORAGE_HEADER> header;
    uint16_t cacheCount = 0;
    std::vector<CACHE_SLOT> cacheSlots;
    std::vector<uint8_t> cacheMemory;

    FileSystem& files;

private:
    // False while the storage is in error, and with 13 when it is not writable.
    bool MayChange();
    int WriteHeader();
    int NewIndexUnit(uint16_t& block);
    int GroupBlock(uint32_t firstInode, uint16_t& block);
    int IndexedGroupBlock(uint16_t indexBlock, uint32_t entry, uint32_t firstInode,
                          uint16_t& block);
    int AppendUnit(const void* bytes, uint32_t count, uint16_t& block);
    // The steps of OpenStorage. Each that can fail gives an error number, 0 when it went well.
    void StartEmpty(uint16_t flags);
    // Splits the name, looks for the file (also along `searchPath`) and completes the flags.
    void LocateFile(std::string_view name);
    // Opens the storage file read-only, or creates the working copy of a writable storage.
    int OpenFile();
    // Writes a new header into the working copy, or copies the storage file into it.
    int16_t FillWorkingCopy();
    int16_t ReadHeader();
    void SetUpTables();  // the block cache and the open-inode table
    // Makes the root of a new storage, or binds the existing root as the current directory.
    int16_t BindRoot();
    // Closes the file, removes the working copy and releases everything, with `error` kept.
    void FailOpen(int16_t error);
    // `storageError`, or `fallback` when a step failed without setting it.
    int16_t ErrorOr(int16_t fallback) const;
    int CopyFile(int from, int to);
    void Compact(STORAGE_STREAM& directory, int32_t start);
    const char* NextEntry(bool byClass);
    void ReleaseStorageMemory();
};
