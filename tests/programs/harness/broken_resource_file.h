// Resource files that cannot give a program its main window, made in place of a good one:
// the cases both programs' start-up tests walk through; and a window of a good file damaged
// as a record can be.
#pragma once

#include <array>
#include <filesystem>
#include <string>

namespace harness {

enum class ResourceDamage {
    Missing,
    Empty,
    CutShort,
    Directory,
    NotAStorage,
    WithoutTheWindow,
    WindowOnAnother,     // the main window's entry names the inode of INFO_WINDOW
    WindowInInodeTable,  // the main window's first block is the first of the inode table
};

struct BrokenResourceCase {
    const char* what;
    ResourceDamage damage;
    // What the console line says after the file's name; "%s" stands for the main window's name.
    const char* fault;
};

// Every way, with the words the console line gives for it.
inline constexpr std::array kBrokenResourceCases = {
    BrokenResourceCase{"missing", ResourceDamage::Missing, "is missing"},
    BrokenResourceCase{"empty", ResourceDamage::Empty, "is not a resource file"},
    BrokenResourceCase{"cut short", ResourceDamage::CutShort, "holds no readable window %s"},
    BrokenResourceCase{"a directory", ResourceDamage::Directory, "is not a resource file"},
    BrokenResourceCase{"not a storage", ResourceDamage::NotAStorage, "is not a resource file"},
    BrokenResourceCase{"without the window", ResourceDamage::WithoutTheWindow,
                       "holds no readable window %s"},
    BrokenResourceCase{"its entry on another window", ResourceDamage::WindowOnAnother,
                       "is damaged: ~UIW_WINDOW~%s: the window inside is named \"INFO_WINDOW\", "
                       "and a window is stored under its own name"},
    BrokenResourceCase{"its first block in the inode table", ResourceDamage::WindowInInodeTable,
                       "is damaged: ~UIW_WINDOW~%s: the window inside is named \"\", and a "
                       "window is stored under its own name"},
};

// The console line a program prints for `c`: "FILE FAULT." with the main window's name in it.
std::string broken_resource_line(const BrokenResourceCase& c, const char* file,
                                 const char* main_window);

// Replaces `file` (a good resource file whose main window is `main_window`) as `damage` says;
// `other` is a good resource file without that window.
void break_resource_file(const std::filesystem::path& file, ResourceDamage damage,
                         const std::filesystem::path& other, const char* main_window);

// In the good resource file `file`: the entry of the window `window` names the inode of the
// window `other` (the file then holds `other` twice and `window` nowhere).
void point_window_at(const std::filesystem::path& file, const char* window, const char* other);
// In the good resource file `file`: the first data block of the window `window` is the first
// block of the inode table.
void put_window_in_inode_table(const std::filesystem::path& file, const char* window);

}  // namespace harness
