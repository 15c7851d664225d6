// The checks a stored object passes before anything is made of it, one set for the toolkit's
// loader and for resdump, so that a file the dump calls damaged is one the programs refuse:
// what a directory's entry names, and whether a window reads whole under its own name. Each
// gives "" when nothing is wrong, else what is, in words, with the storage's error number
// where one was left (names shown as the characters their bytes are).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "resfile/directory_entry.h"
#include "resfile/records/stored_object.h"
#include "resfile/storage_stream.h"

class UI_STORAGE;

// What is wrong with `entry`, an entry other than "." and ".." of the directory whose inode
// is `directoryInode`, as the entry of a stored object: it names that directory itself, the
// root, any other directory, a free inode, an inode that cannot be read, or an object of an
// impossible size. `inode` gets the inode read.
std::string ObjectEntryFault(UI_STORAGE& storage, uint32_t directoryInode,
                             const DIRECTORY_ENTRY& entry, STORAGE_INODE& inode);

// ObjectEntryFault, then `stream` bound to the object read-only and `bytes` all its bytes.
std::string OpenObjectFault(UI_STORAGE& storage, uint32_t directoryInode,
                            const DIRECTORY_ENTRY& entry, STORAGE_STREAM& stream,
                            std::vector<uint8_t>& bytes);

// What is wrong when `write`, writing the record read from an object, does not give back the
// object's bytes `stored` exactly: a read that lost something (a text over its maximum,
// stepped over; bytes after the record's end).
std::string ReadsWholeFault(const std::vector<uint8_t>& stored,
                            const std::function<int(STORAGE_STREAM&)>& write);

// What is wrong with the window stored under `entry` of the windows directory (whose inode
// is `directoryInode`): OpenObjectFault; an object of another class; a window record that
// cannot be read, that holds a window of another name (a window is stored under its own
// name), or that does not read whole. `window` holds the window read when nothing is wrong.
std::string StoredWindowFault(UI_STORAGE& storage, uint32_t directoryInode,
                              const DIRECTORY_ENTRY& entry, StoredWindow& window);

// The same for the entry `name` of the storage's current directory, the windows directory;
// "" when it holds no entry of that name (opening the window then reports it missing).
std::string StoredWindowFault(UI_STORAGE& storage, std::string_view name);

// A name of the storage as the messages show it: its bytes as the characters of their glyphs.
std::string ShownName(std::string_view name);
