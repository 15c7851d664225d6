/*
 * Prepares the files the storage tests work on, either on disk in a scratch directory or inside a
 * memory file system. The disk helpers resolve their names against dir_, which SetUp fills and
 * TearDown removes. The memory helpers share `files`: MakeStorage creates and saves the storage,
 * PutObject reopens it without STORAGE_CREATE and so counts on MakeStorage having run, and the 16
 * and 32 bit helpers patch the saved bytes directly.
 */
#include "storage_test_support.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "tests/support/scratch_directory.h"

void ScratchDirectory::SetUp() { dir_ = support::ScratchDirectory("resfile"); }

void ScratchDirectory::TearDown() { support::RemoveScratchDirectory(dir_); }

// With dir_ at /tmp/x, "new.dat" gives "\tmp\x\new.dat". Storages take this form; the other
// helpers here open dir_ / file.
std::string ScratchDirectory::Name(const std::string& file) const {
    std::string path = (dir_ / file).string();
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// A file that cannot be opened yields an empty vector, not a failure, so callers check the size.
std::vector<uint8_t> ScratchDirectory::Bytes(const std::string& file) const {
    std::ifstream in(dir_ / file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ScratchDirectory::WriteBytes(const std::string& file,
                                  const std::vector<uint8_t>& bytes) const {
    std::ofstream out(dir_ / file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> ScratchDirectory::Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives entries in no fixed order; sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

void MemoryStorageTest::MakeStorage(bool directories) {
    UI_STORAGE storage(kFile, STORAGE_CREATE | STORAGE_WRITE, files);
    ASSERT_EQ(storage.storageError, 0);
    if (directories) {
        for (const char* name : {"~UIW_WINDOW", "~UI_BITMAP", "~UI_ICON"})
            ASSERT_EQ(storage.MakeDirectory(name), 0) << name;
    }
    ASSERT_EQ(storage.Save(0), 0);
}

std::unique_ptr<UI_STORAGE> MemoryStorageTest::Open(uint16_t flags) {
    return std::make_unique<UI_STORAGE>(kFile, flags, files);
}

void MemoryStorageTest::PutObject(const std::string& path, int16_t classID,
                                  const std::vector<uint8_t>& bytes) {
    UI_STORAGE storage(kFile, STORAGE_WRITE, files);
    ASSERT_EQ(storage.storageError, 0);
    {
        // The inner block ends the stream's life before Save runs on the storage.
        STORAGE_STREAM stream(storage, path, classID, STORAGE_CREATE);
        ASSERT_EQ(stream.streamError, 0) << path;
        for (size_t done = 0; done < bytes.size();) {
            // Write takes a 16-bit length, so long objects go in pieces: 130000 bytes become
            // 60000, 60000 and 10000.
            auto piece = static_cast<uint16_t>(std::min<size_t>(bytes.size() - done, 60000));
            ASSERT_EQ(stream.Write(bytes.data() + done, piece), piece);
            done += piece;
        }
    }
    ASSERT_EQ(storage.Save(0), 0);
}

// Low byte first: 0x1234 is stored as 0x34, 0x12. The file must already reach offset + 1.
void MemoryStorageTest::Put16(size_t offset, uint16_t value) {
    Bytes()[offset] = static_cast<uint8_t>(value & 0xFF);
    Bytes()[offset + 1] = static_cast<uint8_t>(value >> 8);
}

void MemoryStorageTest::Put32(size_t offset, uint32_t value) {
    Put16(offset, static_cast<uint16_t>(value & 0xFFFF));
    Put16(offset + 2, static_cast<uint16_t>(value >> 16));
}

uint16_t MemoryStorageTest::Get16(size_t offset) {
    const std::vector<uint8_t>& bytes = Bytes();
    return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}
