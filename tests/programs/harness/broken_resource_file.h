// Resource files that cannot give a program its main window, made in place of a good one:
// the cases both programs' start-up tests walk through.
#pragma once

#include <array>
#include <filesystem>
#include <string>

namespace harness {

enum class ResourceDamage { Missing, Empty, CutShort, Directory, NotAStorage, WithoutTheWindow };

struct BrokenResourceCase {
    const char* what;
    ResourceDamage damage;
    // What the console line says after the file's name; the name of the main window follows
    // a text that ends in a blank.
    const char* fault;
};

// Every way, with the words the console line gives for it.
inline constexpr std::array kBrokenResourceCases = {
    BrokenResourceCase{"missing", ResourceDamage::Missing, "is missing"},
    BrokenResourceCase{"empty", ResourceDamage::Empty, "is not a resource file"},
    BrokenResourceCase{"cut short", ResourceDamage::CutShort, "holds no readable window "},
    BrokenResourceCase{"a directory", ResourceDamage::Directory, "is not a resource file"},
    BrokenResourceCase{"not a storage", ResourceDamage::NotAStorage, "is not a resource file"},
    BrokenResourceCase{"without the window", ResourceDamage::WithoutTheWindow,
                       "holds no readable window "},
};

// Replaces `file` (a good resource file) as `damage` says; `other` is a good resource file
// without the main window of `file`'s program.
void break_resource_file(const std::filesystem::path& file, ResourceDamage damage,
                         const std::filesystem::path& other);

}  // namespace harness
