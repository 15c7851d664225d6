#include "store/redo_note.h"

#include <cerrno>
#include <cstddef>

#include "base/fnv1a.h"

namespace {

constexpr std::string_view kMagic = "ORBKREDO";
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kMaxLength = 65535;
// Magic, version, offset, length, file size; the checksum behind the bytes.
constexpr std::size_t kHeaderSize = 8 + 4 + 8 + 4 + 8;
constexpr std::size_t kChecksumSize = 8;
constexpr std::size_t kMaxNoteSize = kHeaderSize + 2 * kMaxLength + kChecksumSize;

void put_number(std::string& out, std::uint64_t value, int size) {
    for (int k = 0; k < size; ++k) out += static_cast<char>((value >> (8 * k)) & 0xff);
}

std::uint64_t number_at(std::string_view bytes, std::size_t at, int size) {
    std::uint64_t value = 0;
    for (int k = 0; k < size; ++k) {
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[at + k])) << (8 * k);
    }
    return value;
}

// The whole note under `name`, through a stream already open on it; nullopt when it cannot be
// read (the note is then left alone), "too long" as an empty note that decodes to nothing.
std::optional<std::string> read_note(FileLayer& files, std::FILE* stream) {
    const long size = files.size(stream);
    if (size < 0) return std::nullopt;
    if (static_cast<unsigned long>(size) > kMaxNoteSize) return std::string();
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (files.read(bytes.data(), bytes.size(), stream) != bytes.size()) return std::nullopt;
    return bytes;
}

// What the note's place in the data file holds and what that means for the note.
enum class Fit { unreadable, done, finish, no_fit };

Fit fit_of(FileLayer& files, std::FILE* data_file, const RedoNote& note) {
    const long size = files.size(data_file);
    if (size < 0) return Fit::unreadable;
    if (static_cast<std::uint64_t>(size) != note.file_size) return Fit::no_fit;
    std::string now(note.new_bytes.size(), '\0');
    if (files.seek(data_file, static_cast<long>(note.offset), SEEK_SET) != 0 ||
        files.read(now.data(), now.size(), data_file) != now.size()) {
        return Fit::unreadable;
    }
    if (now == note.new_bytes) return Fit::done;
    for (std::size_t k = 0; k < now.size(); ++k) {
        if (now[k] != note.old_bytes[k] && now[k] != note.new_bytes[k]) return Fit::no_fit;
    }
    return Fit::finish;
}

}  // namespace

std::string redo_note_name_of(const std::string& target) { return target + REDO_NOTE_SUFFIX; }

std::string encode_redo_note(const RedoNote& note) {
    std::string out(kMagic);
    put_number(out, kVersion, 4);
    put_number(out, note.offset, 8);
    put_number(out, note.new_bytes.size(), 4);
    put_number(out, note.file_size, 8);
    out += note.old_bytes;
    out += note.new_bytes;
    put_number(out, base::fnv1a_64(out), 8);
    return out;
}

std::optional<RedoNote> decode_redo_note(std::string_view bytes) {
    if (bytes.size() < kHeaderSize + kChecksumSize || bytes.substr(0, kMagic.size()) != kMagic ||
        number_at(bytes, 8, 4) != kVersion) {
        return std::nullopt;
    }
    const std::uint64_t length = number_at(bytes, 20, 4);
    if (length == 0 || length > kMaxLength ||
        bytes.size() != kHeaderSize + 2 * length + kChecksumSize) {
        return std::nullopt;
    }
    const std::size_t checked = bytes.size() - kChecksumSize;
    if (number_at(bytes, checked, 8) != base::fnv1a_64(bytes.substr(0, checked)))
        return std::nullopt;
    RedoNote note;
    note.offset = number_at(bytes, 12, 8);
    note.file_size = number_at(bytes, 24, 8);
    if (note.offset > note.file_size || note.file_size - note.offset < length ||
        note.file_size > static_cast<std::uint64_t>(INT32_MAX)) {
        return std::nullopt;
    }
    note.old_bytes = bytes.substr(kHeaderSize, length);
    note.new_bytes = bytes.substr(kHeaderSize + length, length);
    return note;
}

NoteWrite write_redo_note(FileLayer& files, const std::string& name, const RedoNote& note) {
    std::FILE* stream = files.create_private(name.c_str());
    if (stream == nullptr) {
        return errno == EACCES || errno == EPERM ? NoteWrite::not_allowed : NoteWrite::failed;
    }
    const std::string bytes = encode_redo_note(note);
    const bool synced =
        files.write(bytes.data(), bytes.size(), stream) == bytes.size() && files.sync(stream) == 0;
    // The name must survive too: a note whose name a power loss takes back is no note.
    if (files.close(stream) != 0 || !synced || files.sync_directory(name) != 0) {
        files.remove(name.c_str());
        return NoteWrite::failed;
    }
    return NoteWrite::written;
}

bool apply_redo_note(FileLayer& files, std::FILE* data_file, const std::string& name) {
    std::FILE* stream = files.open(name.c_str(), FileAccess::read, false);
    if (stream == nullptr) {
        // A symlink (never followed) or a FIFO, a device: nothing this program wrote. A
        // directory is never removed; nothing there (ENOENT) is the common case.
        const int error = errno;
        if (error == ELOOP || error == EINVAL) files.remove(name.c_str());
        return error == ENOENT || error == ELOOP || error == EINVAL || error == EISDIR;
    }
    const bool trusted = files.may_trust(stream, data_file);
    const std::optional<std::string> bytes =
        trusted ? read_note(files, stream) : std::optional<std::string>(std::string());
    files.close(stream);
    if (!bytes) return false;
    const std::optional<RedoNote> note = decode_redo_note(*bytes);
    const Fit fit = note ? fit_of(files, data_file, *note) : Fit::no_fit;
    bool finished = fit != Fit::unreadable;
    if (fit == Fit::finish) {
        finished = files.seek(data_file, static_cast<long>(note->offset), SEEK_SET) == 0 &&
                   files.write(note->new_bytes.data(), note->new_bytes.size(), data_file) ==
                       note->new_bytes.size() &&
                   files.sync(data_file) == 0;
    }
    // Removed unsynced: a note that a power loss brings back finds its bytes new already, or
    // no longer fits.
    if (finished) files.remove(name.c_str());
    files.seek(data_file, 0, SEEK_SET);
    return finished;
}
