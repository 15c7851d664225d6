// A host seam held in memory: files are byte vectors, names match without regard to case, the
// clock is set by hand, and a test can make a later read or write fail. Used by tests and the
// fuzz target; the program never uses it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "resfile/file_system.h"

class MemoryFileSystem : public FileSystem {
public:
    int Open(const std::string& path, FileMode mode, int& handle) override;
    int Close(int handle) override;
    int Seek(int handle, int64_t offset, int64_t& position) override;
    int SeekEnd(int handle, int64_t& length) override;
    int Read(int handle, void* buffer, size_t count, size_t& moved) override;
    int Write(int handle, const void* buffer, size_t count, size_t& moved) override;
    int Sync(int handle) override;
    int SyncDirectory(const std::string& path) override;
    int Remove(const std::string& path) override;
    int Rename(const std::string& from, const std::string& to) override;
    int Status(const std::string& path) override;
    std::string TemporaryName(const std::string& directory) override;
    int32_t Now() override { return now; }

    // The file's bytes (created empty when missing); names are matched in upper case.
    std::vector<uint8_t>& File(const std::string& path);
    bool Exists(const std::string& path) const;
    std::vector<std::string> Names() const;
    int OpenHandles() const { return static_cast<int>(handles_.size()); }

    int32_t now = 1000000000;
    // Transfers (syncs, renames) left before one fails with EIO; -1 = never.
    int readsUntilFault = -1;
    int writesUntilFault = -1;
    int syncsUntilFault = -1;
    int renamesUntilFault = -1;
    // How many transfers (syncs of files, of directories) were asked for.
    int reads = 0;
    int writes = 0;
    int syncs = 0;
    int directorySyncs = 0;

private:
    struct Handle {
        std::string name;
        size_t position = 0;
        bool writable = false;
    };
    static std::string Key(const std::string& path);

    std::map<std::string, std::vector<uint8_t>> files_;
    std::map<int, Handle> handles_;
    int nextHandle_ = 3;
    unsigned nextTemporary_ = 0;
};
