/*
 * Turns a good resource file into a broken one along two paths. Damage to a window's record opens
 * the file as a writable storage, lets change_window find the entry and hand it to a callback, and
 * saves the result. Other damage reads the bytes, deletes the file and may put something else
 * under its name.
 */
#include "tests/programs/harness/broken_resource_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string_view>

#include "resfile/storage_format.h"
#include "resfile/ui_storage.h"

namespace harness {

namespace {

// Changes the file through a writable storage on it: `change` gets the storage in the
// windows' directory and the entry of `window`, at the entry's position.
template <typename Change>
void change_window(const std::filesystem::path& file, const char* window, Change change) {
    UI_STORAGE storage(file.string(), STORAGE_WRITE);
    ASSERT_EQ(storage.storageError, 0) << file;
    ASSERT_EQ(storage.ChangeDirectory(storage_format::kWindowDirectory), 0);
    STORAGE_STREAM& directory = *storage.currentDirectory;
    ASSERT_EQ(directory.FindEntry(window), 1) << window;
    // Reading the entry moves the position on, so it is kept here and put back below; a callback
    // can then write over the same record.
    const int32_t at = directory.position;
    DIRECTORY_ENTRY entry;
    ASSERT_GT(directory.ReadEntry(entry), 0);
    directory.position = at;
    change(storage, entry);
    ASSERT_EQ(storage.Save(0), 0);
}

// Gives 0 when the entry is missing or unreadable, which point_window_at takes as a failure. The
// search moves the shared directory position, so a caller that still needs its place has to save
// it first.
uint32_t inode_of(UI_STORAGE& storage, const char* window) {
    STORAGE_STREAM& directory = *storage.currentDirectory;
    DIRECTORY_ENTRY entry;
    if (directory.FindEntry(window) != 1 || directory.ReadEntry(entry) <= 0) return 0;
    return entry.inodeNumber;
}

}  // namespace

std::string broken_resource_line(const BrokenResourceCase& c, const char* file,
                                 const char* main_window) {
    std::string line = std::string(file) + " " + c.fault;
    // With file "a.dat" and window "MAIN", the fault "is damaged: %s" gives "a.dat is damaged:
    // MAIN." and a newline. Only the first "%s" is filled in; a fault without one stays as it is.
    if (const size_t at = line.find("%s"); at != std::string::npos)
        line.replace(at, 2, main_window);
    return line + ".\n";
}

void point_window_at(const std::filesystem::path& file, const char* window, const char* other) {
    change_window(file, window, [other](UI_STORAGE& storage, DIRECTORY_ENTRY entry) {
        STORAGE_STREAM& directory = *storage.currentDirectory;
        const int32_t at = directory.position;
        entry.inodeNumber = inode_of(storage, other);
        ASSERT_NE(entry.inodeNumber, 0u) << other;
        directory.position = at;
        ASSERT_GT(directory.WriteEntry(entry), 0);
    });
}

void put_window_in_inode_table(const std::filesystem::path& file, const char* window) {
    change_window(file, window, [](UI_STORAGE& storage, const DIRECTORY_ENTRY& entry) {
        STORAGE_INODE inode;
        ASSERT_EQ(storage.AccessInode(entry.inodeNumber, inode, 0), 0);
        // Only the first block pointer changes: the directory entry stays as it was, so the window
        // is still found by name but its contents start in the wrong block.
        inode.directBlocks[0] = storage.header->inodeGroupBlocks[0];
        ASSERT_EQ(storage.AccessInode(entry.inodeNumber, inode, 1), 0);
    });
}

void break_resource_file(const std::filesystem::path& file, ResourceDamage damage,
                         const std::filesystem::path& other, const char* main_window) {
    if (damage == ResourceDamage::WindowOnAnother) {
        return point_window_at(file, main_window, "INFO_WINDOW");
    }
    if (damage == ResourceDamage::WindowInInodeTable) {
        return put_window_in_inode_table(file, main_window);
    }
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::remove_all(file);
    switch (damage) {
        case ResourceDamage::Missing:
            // Returns rather than breaks, since the write after the switch would create the file
            // again.
            return;
        case ResourceDamage::Directory:
            std::filesystem::create_directory(file);
            return;
        case ResourceDamage::WithoutTheWindow:
            std::filesystem::copy_file(other, file);
            return;
        case ResourceDamage::Empty:
            bytes.clear();
            break;
        case ResourceDamage::CutShort:
            // The minimum keeps resize from padding a file shorter than 1024 bytes with zeros.
            bytes.resize(std::min<size_t>(bytes.size(), 1024));  // the header and a few blocks
            break;
        case ResourceDamage::NotAStorage:
            bytes = std::string(4096, 'x');
            break;
        case ResourceDamage::WindowOnAnother:
        case ResourceDamage::WindowInInodeTable:
            return;
    }
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace harness
