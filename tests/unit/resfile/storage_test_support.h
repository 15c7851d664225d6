// Shared fixtures of the storage tests: a scratch directory per test and DOS-style names of
// files in it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class ScratchDirectory : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The storage name ("\tmp\...\NAME") of a file of the scratch directory.
    std::string Name(const std::string& file) const;
    std::filesystem::path Host(const std::string& file) const { return dir_ / file; }
    std::vector<uint8_t> Bytes(const std::string& file) const;
    void WriteBytes(const std::string& file, const std::vector<uint8_t>& bytes) const;
    std::vector<std::string> Files() const;

    std::filesystem::path dir_;
};

#include "resfile/memory_file_system.h"
#include "resfile/ui_storage.h"

// Storages in memory: "TEST.DAT" is made with the three toolkit directories on request, and
// the bytes of the file can be patched to damage it.
class MemoryStorageTest : public ::testing::Test {
protected:
    static constexpr const char* kFile = "TEST.DAT";

    // A new saved storage (header, root, and when asked the toolkit's three directories).
    void MakeStorage(bool directories = true);
    // A storage on kFile opened with `flags`.
    std::unique_ptr<UI_STORAGE> Open(uint16_t flags = STORAGE_READ);
    // Writes an object of `bytes` under `path` and saves.
    void PutObject(const std::string& path, int16_t classID, const std::vector<uint8_t>& bytes);
    std::vector<uint8_t>& Bytes() { return files.File(kFile); }
    // File offset of inode n of group 0.
    static size_t InodeOffset(uint32_t n) { return 256 + n * 64; }
    void Put16(size_t offset, uint16_t value);
    void Put32(size_t offset, uint32_t value);
    uint16_t Get16(size_t offset);

    MemoryFileSystem files;
};
