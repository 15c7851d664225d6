// The redo note: a small roll-forward journal that keeps a record's in-place rewrite whole
// across a power loss or a kill. Before a rewrite writes over a record's fields it writes a
// note beside the data file (its target, when the name is a symlink), named after it
// (REDO_NOTE_SUFFIX: "orbikdat.cfg.redo"), that says where the write goes, how long the file
// is and which bytes stand there now and are to stand there, under a checksum; the note and its
// name are synced before the first byte of the record is written, and the note is removed once
// the record is synced. The next open of the file for writing finishes a write that a note
// left behind describes. The data file's own bytes are never changed by any of this but for
// the rewrite itself.
//
// A note on disk, all numbers little-endian:
//   8 bytes  "ORBKREDO"
//   4 bytes  version, 1
//   8 bytes  offset of the first byte written
//   4 bytes  length of the write (1 to 65535)
//   8 bytes  the data file's size (which the write does not change)
//   length   the bytes there before the write
//   length   the bytes the write puts there
//   8 bytes  FNV-1a (64 bits) of every byte before it
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "store/file_layer.h"

inline constexpr char REDO_NOTE_SUFFIX[] = ".redo";

// The note's name for the data file `target` (the final target of a symlink): its own, beside
// it, taken only under that file's lock.
std::string redo_note_name_of(const std::string& target);

// One in-place write.
struct RedoNote {
    std::uint64_t offset = 0;
    std::uint64_t file_size = 0;
    std::string old_bytes;
    std::string new_bytes;  // as long as old_bytes
};

// The note's bytes on disk (the caller keeps the lengths equal and 1 to 65535).
std::string encode_redo_note(const RedoNote& note);
// The note `bytes` hold; nullopt unless they are exactly one whole note of this version whose
// checksum holds and whose write lies within the file (a note torn by a power loss, say).
std::optional<RedoNote> decode_redo_note(std::string_view bytes);

// What became of a note that was to be written.
enum class NoteWrite {
    written,
    // The directory lets this user write the file but create nothing beside it: the rewrite
    // goes on without a note, as files in such a directory were always rewritten.
    not_allowed,
    failed,  // nothing is left under the name
};

// Writes `note` as a new private file `name` (base::create_private_file: a stale one, or a
// symlink of that name, is removed first), syncs it and its directory.
NoteWrite write_redo_note(FileLayer& files, const std::string& name, const RedoNote& note);

// For `data_file`, open for writing and locked, whose note is `name`: finishes the write the
// note describes, then removes the note. The note is followed only when it is a regular file
// (never through a symlink), belongs to someone trusted (FileLayer::may_trust), holds a whole
// note and fits the file: the file is as long as it was, and every byte of the write's place
// holds either its old or its new value, so that nothing a later operation wrote is ever
// written over. A note that fits and is done already, one that does not fit, a torn one and
// anything else under the name that is no note of this program's are removed, the file left
// as it is. Only a failure to open (but for a missing name), read or write leaves the note, for
// a later try. The stream's position is byte 0 afterwards. Returns false when a note is left;
// true when nothing under the name waits to be finished (a directory there is no note).
bool apply_redo_note(FileLayer& files, std::FILE* data_file, const std::string& name);
