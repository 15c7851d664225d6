// Files that replace a data file or the launch batch file: written under a temporary name,
// which is created private (owner read and write only) from its first moment and never
// followed, then renamed over the file they replace.
#pragma once

#include <cstdio>
#include <string>

// Creates `name` for reading and writing as a new file of mode 0600, close-on-exec. A file of
// that name left behind (by a crash, say) is removed first; a symlink is removed, never
// followed, and a directory or anything that reappears under the name makes the creation fail.
// nullptr on failure.
std::FILE* create_private_file(const char* name);

// Writes the stream's buffer out and waits until the file's bytes and length are on the device
// (fdatasync). 0, or -1.
int sync_file_data(std::FILE* stream);

// Waits until the directory holding `name` (the current directory for a bare name) has its
// entries on the device, so that a creation or a rename in it survives a power loss. 0, or -1.
int sync_directory_of(const std::string& name);

// The directory holding `name`: its folder, "/" for a name in the root, "." for a bare name.
std::string directory_of(const std::string& name);

// The file a data file named `name` stands for: the final target when `name` is a symlink,
// else `name` itself. Empty when a symlink's target cannot be resolved.
std::string resolve_link(const char* name);

// The name of `file_name` in the directory of `beside`: beside's folder followed by
// `file_name`, or `file_name` alone when `beside` has no folder.
std::string name_beside(const std::string& beside, const char* file_name);

// The private copy that replaces the data file `target` (a pack's or a sort's): its own name
// beside it, so that copies of two files of one directory never meet.
std::string copy_name_of(const std::string& target);
