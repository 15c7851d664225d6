// The private copy that replaces a data file: written under its own temporary name beside
// the data file, created private (owner read and write only) from its first moment and never
// followed (base::create_private_file), then renamed over the data file.
#pragma once

#include <cstdio>
#include <string>

// base::create_private_file as a stream for reading and writing. nullptr on failure.
std::FILE* create_private_file(const char* name);

// Writes the stream's buffer out and waits until the file's bytes and length are on the device
// (fdatasync). 0, or -1.
int sync_file_data(std::FILE* stream);

// The file a data file named `name` stands for: the final target when `name` is a symlink,
// else `name` itself. Empty when a symlink's target cannot be resolved.
std::string resolve_link(const char* name);

// The private copy that replaces the data file `target` (a pack's or a sort's): its own name
// beside it, so that copies of two files of one directory never meet.
std::string copy_name_of(const std::string& target);
