/*
 * Writes resource definitions into a storage file on the host and reads such a file back into
 * definitions. A write goes to a part file beside the target, is read back through the same reader
 * used for reading, and is renamed over the target if the two sets of definitions are equal.
 * Reading lists the root first, then the window, bitmap and icon directories, and checks an object
 * before decoding it. Damage ends the read with an error text, while content that is merely out of
 * reach or unknown is left out with a note.
 */
#include "tools/resource_storage.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

#include "base/host_file.h"
#include "resfile/memory_file_system.h"
#include "resfile/stored_object_check.h"
#include "resfile/ui_storage.h"
#include "tools/code_page_437.h"
#include "tools/host_path_file_system.h"

using namespace storage_format;

namespace {

// The storage is opened under this one name for both directions; the host path it stands for is
// the one given to HostPathFileSystem.
constexpr const char* kName = HostPathFileSystem::kStorageName;

// An empty directory gives the name behind a separator, so the root entry "UI_ICON" becomes
// "~UI_ICON" and can be compared with the toolkit's directory paths.
std::string Path(std::string_view directory, const std::string& name) {
    return std::string(directory) + kPathSeparator + name;
}

// A storage path for the messages, its bytes shown as the characters they are.
std::string Shown(const std::string& path) { return code_page_437::ToUtf8(path); }

// Zero yields an empty text, so callers can append the result without testing first; 5 yields "
// (error 5)".
std::string ErrorNumber(int error) {
    return error != 0 ? " (error " + std::to_string(error) + ")" : std::string();
}

// Compares the names byte for byte and stops at the first repeat: for A, B, A the message names A.
// `kind` is a plural noun, as it follows "two" in the message.
bool CheckUnique(const std::vector<std::string>& names, const char* kind, std::string& error) {
    std::set<std::string> seen;
    for (const std::string& name : names) {
        if (!seen.insert(name).second) {
            error = std::string("two ") + kind + " are named \"" + Shown(name) + "\"";
            return false;
        }
    }
    return true;
}

// ---- Writing ----

bool WriteImages(UI_STORAGE& storage, std::string_view directory, int16_t classID,
                 const std::vector<NamedImage>& images, std::string& error) {
    std::vector<std::string> names;
    for (const NamedImage& image : images) names.push_back(image.name);
    // Checked before the first stream is created, because two images of one name in a directory
    // could not both be opened by that name.
    if (!CheckUnique(names, "images", error)) return false;
    for (const NamedImage& image : images) {
        STORAGE_STREAM stream(storage, Path(directory, image.name), classID, STORAGE_CREATE);
        // The record is written only if the stream opened, since || stops at the first failure.
        if (stream.streamError != 0 || WriteRecord(stream, image.image) != 0) {
            error = "cannot write image \"" + Shown(image.name) + "\"" +
                    ErrorNumber(stream.streamError);
            return false;
        }
    }
    return true;
}

// Builds the storage in a fixed order: names checked, storage created, directories made, objects
// stored, and Save last. Each step returns on failure, so Save is reached only when every object
// has been written.
bool WriteAll(const ResourceDefinitions& definitions, FileSystem& files, std::string& error) {
    std::vector<std::string> names;
    for (const StoredWindow& window : definitions.windows) names.push_back(WindowName(window));
    if (!CheckUnique(names, "windows", error)) return false;

    // Local to this function, so the storage object is gone before the caller opens the same file
    // again to read it back.
    UI_STORAGE storage(kName, STORAGE_CREATE | STORAGE_WRITE, files);
    if (storage.storageError != 0) {
        error = std::string("cannot be created: ") + std::strerror(storage.storageError);
        return false;
    }
    // All three directories are made even if the definitions hold nothing for one of them, and
    // they must exist before the streams below are created inside them.
    for (std::string_view directory : {kWindowDirectory, kBitmapDirectory, kIconDirectory}) {
        if (storage.MakeDirectory(directory) != 0) {
            error = "cannot make directory " + std::string(directory) +
                    ErrorNumber(storage.storageError);
            return false;
        }
    }
    for (const StoredWindow& window : definitions.windows) {
        STORAGE_STREAM stream(storage, Path(kWindowDirectory, WindowName(window)), kWindowClass,
                              STORAGE_CREATE);
        if (stream.streamError != 0 || WriteStoredWindow(stream, window) != 0) {
            // The stream's own error is reported first; the storage's is the fallback for a
            // failure that left the stream's at zero.
            error =
                "cannot write window \"" + Shown(WindowName(window)) + "\"" +
                ErrorNumber(stream.streamError != 0 ? stream.streamError : storage.storageError);
            return false;
        }
    }
    if (!WriteImages(storage, kBitmapDirectory, kBitmapClass, definitions.bitmaps, error) ||
        !WriteImages(storage, kIconDirectory, kIconClass, definitions.icons, error)) {
        return false;
    }
    if (storage.Save(0) != 0) {
        error = "cannot be written" + ErrorNumber(storage.storageError);
        return false;
    }
    return true;
}

// What of `definitions` the file read back lacks or holds otherwise, for the message.
std::string FirstDifference(const ResourceDefinitions& definitions,
                            const ResourceDefinitions& back) {
    // Windows are compared by position, so a changed order counts as a difference too. The bound
    // is tested before indexing: with three windows defined and two read back, index 2 fails it
    // and the third window is named.
    for (size_t i = 0; i < definitions.windows.size(); ++i) {
        if (i >= back.windows.size() || !(back.windows[i] == definitions.windows[i]))
            return "window \"" + Shown(WindowName(definitions.windows[i])) + "\"";
    }
    return "its images";
}

// ---- Reading ----

// Reads a storage entry by entry, so that a damaged one is told from the end of a directory.
// Every object is checked as the toolkit's loader checks it (stored_object_check.h).
class StorageReader {
public:
    // Keeps references, so the storage and the error text must outlive the reader. `notes` may be
    // null, and notes are then dropped.
    StorageReader(UI_STORAGE& storage, std::string& error, std::vector<std::string>* notes)
        : storage_(storage), error_(error), notes_(notes) {}

    // Appends to `definitions` as it goes, so after a failure they may hold the objects read up to
    // that point.
    bool ReadAll(ResourceDefinitions& definitions) {
        std::vector<DIRECTORY_ENTRY> root;
        // The root is copied out in full before any entry is followed, because reading a toolkit
        // directory calls List again and that changes the storage's current directory.
        if (!List("~", 0, root)) return false;
        std::set<std::string> seen;
        for (const DIRECTORY_ENTRY& entry : root) {
            if (IsDotEntry(entry)) continue;
            const std::string path = Path("", entry.name);
            const bool toolkit =
                path == kWindowDirectory || path == kBitmapDirectory || path == kIconDirectory;
            // Tested after the dot entries are skipped, since those may rightly name inode 0. Any
            // other entry doing so would lead from the root back into the root.
            if (entry.inodeNumber == 0) {
                return Damaged(path, "inode 0 is the root directory: a cycle", 0);
            }
            // The first entry of a name is the one used. A repeat is damage for a toolkit
            // directory, and a note for anything else.
            if (!seen.insert(entry.name).second) {
                // The objects under a second toolkit directory are out of every program's reach.
                if (toolkit) return Damaged(path, "a second entry of that name", 0);
                Note(path + ": a second entry of that name, which no name reaches");
            } else if (path == kWindowDirectory) {
                if (!ReadWindows(entry, definitions.windows)) return false;
            } else if (path == kBitmapDirectory) {
                if (!ReadImages(entry, kBitmapClass, definitions.bitmaps)) return false;
            } else if (path == kIconDirectory) {
                if (!ReadImages(entry, kIconClass, definitions.icons)) return false;
            } else {
                Note(path + ": not a directory of windows, bitmaps or icons");
            }
        }
        return true;
    }

private:
    static bool IsDotEntry(const DIRECTORY_ENTRY& entry) {
        return entry.name == "." || entry.name == "..";
    }

    void Note(const std::string& what) {
        if (notes_ != nullptr) notes_->push_back("left out " + Shown(what));
    }

    // Returns false in every case, so a caller can set the message and fail in one return
    // statement. An `error` of 0 adds no number to the text.
    bool Damaged(const std::string& where, const std::string& what, int error) {
        error_ = "damaged: " + Shown(where) + ": " + what + ErrorNumber(error);
        return false;
    }

    // The entries of the directory `path`, which becomes the current one, whose inode is
    // `inode`: its "." names itself and its ".." the root.
    bool List(const std::string& path, uint32_t inode, std::vector<DIRECTORY_ENTRY>& entries) {
        if (storage_.ChangeDirectory(path) != 0)
            return Damaged(path, "cannot be opened as a directory", storage_.storageError);
        STORAGE_STREAM& directory = *storage_.currentDirectory;
        const int32_t size = directory.InodeRecord()->inode.size;
        // Entries are read from the stream's position, so it is set to the start whatever it was
        // before.
        directory.position = 0;
        // The end is decided by the directory's size and not by a failing read. With a size of
        // 100, a read that fails at byte 80 is therefore reported as damage at 80 of 100 instead
        // of passing for the end of the list.
        while (directory.position < size) {
            const int32_t at = directory.position;
            DIRECTORY_ENTRY entry;
            if (directory.ReadEntry(entry) <= 0) {
                return Damaged(path,
                               "the entry at byte " + std::to_string(at) + " of " +
                                   std::to_string(size) + " cannot be read",
                               directory.streamError != 0 ? directory.streamError
                                                          : storage_.storageError);
            }
            const bool self = entry.name == ".";
            // For a directory of inode 5, "." must name 5 and ".." must name 0, as the toolkit's
            // directories lie directly under the root. For the root itself both must be 0.
            if ((self || entry.name == "..") && entry.inodeNumber != (self ? inode : 0)) {
                return Damaged(path,
                               "its entry \"" + entry.name + "\" names inode " +
                                   std::to_string(entry.inodeNumber) + ", not " +
                                   (self ? "the directory itself" : "the root"),
                               0);
            }
            entries.push_back(std::move(entry));
        }
        return true;
    }

    // The entries of the toolkit's directory that the root's `directory` names, which hold
    // objects of `classID` under names the programs can open. An entry that names no stored
    // object is damage; an object of another class is left out with a note, and so is one of
    // the class under a name no program reaches, unless the directory is the windows'
    // (`windows`): a window left out is damage.
    bool Objects(const DIRECTORY_ENTRY& directory, int16_t classID, bool windows,
                 std::vector<DIRECTORY_ENTRY>& objects) {
        // The order of the tests matters: the entry must first name a sound object, whatever its
        // class, then have the wanted class, then a new name, then a name that can be opened. The
        // first test that fails decides between damage and a note.
        const std::string where = Path("", directory.name);
        std::vector<DIRECTORY_ENTRY> entries;
        if (!List(where, directory.inodeNumber, entries)) return false;
        std::set<std::string> seen;
        // A window of the windows' directory cannot be left out: the dump would not be the file.
        const auto leftOut = [&](const std::string& path, const std::string& why) {
            // The result tells the caller whether to go on: false after damage to a window, true
            // after the note for an image.
            if (windows) return Damaged(path, "a window that would be left out: " + why, 0);
            Note(path + ": " + why);
            return true;
        };
        for (DIRECTORY_ENTRY& entry : entries) {
            if (IsDotEntry(entry)) continue;
            const std::string path = Path(where, entry.name);
            STORAGE_INODE object;
            const std::string fault =
                ObjectEntryFault(storage_, directory.inodeNumber, entry, object);
            if (!fault.empty()) return Damaged(path, fault, 0);
            if (entry.classID != classID) {
                // Does not go through leftOut, so an object of another class is only noted, even
                // in the windows' directory.
                Note(path + ": an object of class " + std::to_string(entry.classID));
            } else if (!seen.insert(entry.name).second) {
                if (!leftOut(path, "a second entry of that name, which no name reaches"))
                    return false;
            } else if (entry.name.empty() || entry.name.size() > kMaxStreamName ||
                       entry.name.find(kPathSeparator) != std::string::npos) {
                if (!leftOut(path, "a name no object can be opened by")) return false;
            } else {
                objects.push_back(std::move(entry));
            }
        }
        return true;
    }

    bool ReadWindows(const DIRECTORY_ENTRY& directory, std::vector<StoredWindow>& windows) {
        std::vector<DIRECTORY_ENTRY> entries;
        if (!Objects(directory, kWindowClass, true, entries)) return false;
        for (const DIRECTORY_ENTRY& entry : entries) {
            StoredWindow window;
            // Fills `window` and returns an empty text when nothing is wrong, so the window is
            // appended only after that test.
            const std::string fault =
                StoredWindowFault(storage_, directory.inodeNumber, entry, window);
            if (!fault.empty()) return Damaged(Path(kWindowDirectory, entry.name), fault, 0);
            windows.push_back(std::move(window));
        }
        return true;
    }

    // Takes each image through three steps: open the object and get its stored bytes, decode the
    // record, then check the decoded image against those bytes.
    bool ReadImages(const DIRECTORY_ENTRY& directory, int16_t classID,
                    std::vector<NamedImage>& images) {
        std::vector<DIRECTORY_ENTRY> entries;
        if (!Objects(directory, classID, false, entries)) return false;
        const std::string where = Path("", directory.name);
        for (const DIRECTORY_ENTRY& entry : entries) {
            const std::string path = Path(where, entry.name);
            STORAGE_STREAM stream;
            std::vector<uint8_t> stored;
            std::string fault =
                OpenObjectFault(storage_, directory.inodeNumber, entry, stream, stored);
            if (!fault.empty()) return Damaged(path, fault, 0);
            NamedImage image{entry.name, {}};
            // Decoding has to begin at the first byte of the record, wherever opening the object
            // left the stream.
            stream.position = 0;
            if (ReadRecord(stream, image.image) != 0) {
                return Damaged(path,
                               "the image record cannot be read (" + std::to_string(stored.size()) +
                                   " bytes)",
                               stream.streamError != 0 ? stream.streamError
                                                       : storage_.storageError);
            }
            // The decoded image is handed over with a writer that encodes it again, to be held
            // against the stored bytes. A record that decoded without error can thus still be
            // refused. The writer refers to `image`, so this must come before the image is moved
            // away.
            fault = ReadsWholeFault(stored,
                                    [&](STORAGE_STREAM& s) { return WriteRecord(s, image.image); });
            if (!fault.empty()) return Damaged(path, fault, 0);
            images.push_back(std::move(image));
        }
        return true;
    }

    UI_STORAGE& storage_;
    std::string& error_;
    std::vector<std::string>* notes_;
};

bool ReadAll(FileSystem& files, ResourceDefinitions& definitions, std::string& error,
             std::vector<std::string>* notes) {
    UI_STORAGE storage(kName, STORAGE_READ, files);
    // Tested ahead of the general case because it is the storage's own code for a file of another
    // kind, which gets its own words instead of a system error text.
    if (storage.storageError == STORAGE_ERROR_INVALID) {
        error = "not a storage file";
        return false;
    }
    if (storage.storageError != 0) {
        error = std::string("cannot be opened: ") + std::strerror(storage.storageError);
        return false;
    }
    return StorageReader(storage, error, notes).ReadAll(definitions);
}

}  // namespace

// On success the target is the new file. On any failure `error` is set and the target is removed,
// including a file that stood there before the call, so an old output cannot be mistaken for the
// result.
bool WriteResourceFile(const ResourceDefinitions& definitions, const std::string& path,
                       std::string& error) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    fs::path part = target;
    // For the target "out.res" and process 4711 this is "out.res.4711.part". It lies in the
    // target's own directory, which keeps the rename within one file system, and the process
    // number keeps two running processes apart.
    part += "." + std::to_string(::getpid()) + ".part";
    std::error_code ignored;
    // Clears a part left behind by an earlier process that had the same number; an absent one is
    // no error here.
    fs::remove(part, ignored);

    HostPathFileSystem files(part);
    bool written = WriteAll(definitions, files, error);
    if (written) {
        ResourceDefinitions back;
        std::string why;
        // Notes are not collected: an object the reader leaves out is missing from `back`, so the
        // comparison below catches it.
        if (!ReadAll(files, back, why, nullptr)) {
            error = "the file written cannot be read back: " + why;
            written = false;
        } else if (!(back == definitions)) {
            error = "the file written does not read back as defined: " +
                    FirstDifference(definitions, back);
            written = false;
        }
    }
    // The part is on the device (the storage's save syncs it); the rename is once its
    // directory is synced.
    std::error_code renamed;
    // `renamed` stays clear if nothing was written, so the earlier error text is not overwritten
    // below.
    if (written) fs::rename(part, target, renamed);
    // A failed sync counts as a failure although the rename has already happened; the new target
    // is then removed again below.
    if (!renamed && written && base::sync_directory_of(target) != 0) {
        renamed = std::error_code(errno, std::generic_category());
    }
    if (renamed) {
        error = "cannot be put in place: " + renamed.message();
        written = false;
    }
    // After a successful rename no file has this name any more, so this acts only on a part that
    // was not put in place.
    fs::remove(part, ignored);
    if (!written) RemoveStaleOutput(path);
    return written;
}

// Looks at the path itself without following a symbolic link, so a link is removed and what it
// points to stays. A directory is left alone, even an empty one, which remove would otherwise
// delete. Errors are ignored, as the caller is already reporting a failure.
void RemoveStaleOutput(const std::string& path) {
    std::error_code ignored;
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(path, ignored))) {
        std::filesystem::remove(path, ignored);
    }
}

// Definitions are appended to what the caller passes in, and may be partly filled when this
// returns false.
bool ReadResourceFile(const std::string& path, ResourceDefinitions& definitions, std::string& error,
                      std::vector<std::string>* notes) {
    // The braces are needed: with parentheses the line would declare a function taking a path.
    HostPathFileSystem files{std::filesystem::path(path)};
    return ReadAll(files, definitions, error, notes);
}
