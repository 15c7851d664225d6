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
#include "resfile/ui_storage.h"
#include "tools/code_page_437.h"
#include "tools/host_path_file_system.h"

using namespace storage_format;

namespace {

constexpr const char* kName = HostPathFileSystem::kStorageName;

std::string Path(std::string_view directory, const std::string& name) {
    return std::string(directory) + kPathSeparator + name;
}

// A storage path for the messages, its bytes shown as the characters they are.
std::string Shown(const std::string& path) { return code_page_437::ToUtf8(path); }

std::string ErrorNumber(int error) {
    return error != 0 ? " (error " + std::to_string(error) + ")" : std::string();
}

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
    if (!CheckUnique(names, "images", error)) return false;
    for (const NamedImage& image : images) {
        STORAGE_STREAM stream(storage, Path(directory, image.name), classID, STORAGE_CREATE);
        if (stream.streamError != 0 || WriteRecord(stream, image.image) != 0) {
            error = "cannot write image \"" + Shown(image.name) + "\"" +
                    ErrorNumber(stream.streamError);
            return false;
        }
    }
    return true;
}

bool WriteAll(const ResourceDefinitions& definitions, FileSystem& files, std::string& error) {
    std::vector<std::string> names;
    for (const StoredWindow& window : definitions.windows) names.push_back(WindowName(window));
    if (!CheckUnique(names, "windows", error)) return false;

    UI_STORAGE storage(kName, STORAGE_CREATE | STORAGE_WRITE, files);
    if (storage.storageError != 0) {
        error = std::string("cannot be created: ") + std::strerror(storage.storageError);
        return false;
    }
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
    for (size_t i = 0; i < definitions.windows.size(); ++i) {
        if (i >= back.windows.size() || !(back.windows[i] == definitions.windows[i]))
            return "window \"" + Shown(WindowName(definitions.windows[i])) + "\"";
    }
    return "its images";
}

// ---- Reading ----

// Reads a storage entry by entry, so that a damaged one is told from the end of a directory.
class StorageReader {
public:
    StorageReader(UI_STORAGE& storage, std::string& error, std::vector<std::string>* notes)
        : storage_(storage), error_(error), notes_(notes) {}

    bool ReadAll(ResourceDefinitions& definitions) {
        std::vector<DIRECTORY_ENTRY> root;
        if (!List("~", root)) return false;
        std::set<std::string> seen;
        for (const DIRECTORY_ENTRY& entry : root) {
            if (entry.name == "." || entry.name == "..") continue;
            const std::string path = Path("", entry.name);
            if (!seen.insert(entry.name).second) {
                Note(path + ": a second entry of that name, which no name reaches");
            } else if (path == kWindowDirectory) {
                if (!ReadWindows(definitions.windows)) return false;
            } else if (path == kBitmapDirectory) {
                if (!ReadImages(kBitmapDirectory, kBitmapClass, definitions.bitmaps)) return false;
            } else if (path == kIconDirectory) {
                if (!ReadImages(kIconDirectory, kIconClass, definitions.icons)) return false;
            } else {
                Note(path + ": not a directory of windows, bitmaps or icons");
            }
        }
        return true;
    }

private:
    void Note(const std::string& what) {
        if (notes_ != nullptr) notes_->push_back("left out " + Shown(what));
    }

    bool Damaged(const std::string& where, const std::string& what, int error) {
        error_ = "damaged: " + Shown(where) + ": " + what + ErrorNumber(error);
        return false;
    }

    // The entries of the directory `path`, which becomes the current one.
    bool List(const std::string& path, std::vector<DIRECTORY_ENTRY>& entries) {
        if (storage_.ChangeDirectory(path) != 0)
            return Damaged(path, "cannot be opened as a directory", storage_.storageError);
        STORAGE_STREAM& directory = *storage_.currentDirectory;
        const int32_t size = directory.InodeRecord()->inode.size;
        directory.position = 0;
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
            entries.push_back(std::move(entry));
        }
        return true;
    }

    // The entries of `directory` that hold objects of `classID` under names the programs can
    // open; the rest are noted.
    bool Objects(std::string_view directory, int16_t classID,
                 std::vector<DIRECTORY_ENTRY>& objects) {
        std::vector<DIRECTORY_ENTRY> entries;
        if (!List(std::string(directory), entries)) return false;
        std::set<std::string> seen;
        for (DIRECTORY_ENTRY& entry : entries) {
            if (entry.name == "." || entry.name == "..") continue;
            const std::string path = Path(directory, entry.name);
            if (!seen.insert(entry.name).second) {
                Note(path + ": a second entry of that name, which no name reaches");
            } else if (entry.classID != classID) {
                Note(path + ": an object of class " + std::to_string(entry.classID));
            } else if (entry.name.empty() || entry.name.size() > kMaxStreamName ||
                       entry.name.find(kPathSeparator) != std::string::npos) {
                Note(path + ": a name no object can be opened by");
            } else {
                objects.push_back(std::move(entry));
            }
        }
        return true;
    }

    // Binds `stream` to the object of `entry` in the current directory, as opening it by name
    // would.
    bool Open(const std::string& path, const DIRECTORY_ENTRY& entry, STORAGE_STREAM& stream) {
        const std::string inode = "inode " + std::to_string(entry.inodeNumber);
        STORAGE_INODE read;
        storage_.storageError = 0;
        if (storage_.AccessInode(entry.inodeNumber, read, 0) != 0)
            return Damaged(path, inode + " cannot be read", storage_.storageError);
        if (read.linkCount == 0) return Damaged(path, inode + " is a free inode", 0);
        if (read.linkCount & kDirectoryBit) return Damaged(path, inode + " is a directory", 0);
        if (read.size < 0 || read.size > kMaxObjectBytes)
            return Damaged(path, inode + " has the impossible size " + std::to_string(read.size),
                           0);
        stream.streamFlags = STORAGE_READ;
        stream.RegisterInode(storage_, entry, read, 0);
        if (stream.streamError != 0) return Damaged(path, "cannot be opened", stream.streamError);
        return true;
    }

    // The object's bytes, to compare with what its record gives when written again.
    bool Bytes(const std::string& path, STORAGE_STREAM& stream, std::vector<uint8_t>& bytes) {
        bytes.assign(static_cast<size_t>(stream.InodeRecord()->inode.size), 0);
        stream.position = 0;
        for (size_t done = 0; done < bytes.size();) {
            auto piece = static_cast<uint16_t>(std::min<size_t>(bytes.size() - done, 32768));
            if (stream.Read(bytes.data() + done, piece) != piece) {
                return Damaged(path, "byte " + std::to_string(done) + " cannot be read",
                               storage_.storageError);
            }
            done += piece;
        }
        return true;
    }

    // Fails unless `write` gives back `stored` exactly: a record read that lost something (a
    // text over its maximum, stepped over; bytes after its end) would dump otherwise.
    template <typename Write>
    bool ReadsWhole(const std::string& path, const std::vector<uint8_t>& stored, Write write) {
        MemoryFileSystem files;
        UI_STORAGE scratch("SCRATCH.DAT", STORAGE_CREATE | STORAGE_WRITE, files);
        STORAGE_STREAM stream(scratch, "RECORD", 0, STORAGE_CREATE);
        std::vector<uint8_t> again;
        if (write(stream) == 0 && stream.streamError == 0) {
            again.resize(static_cast<size_t>(stream.InodeRecord()->inode.size));
            stream.position = 0;
            for (size_t done = 0; done < again.size();) {
                auto piece = static_cast<uint16_t>(std::min<size_t>(again.size() - done, 32768));
                if (stream.Read(again.data() + done, piece) != piece) break;
                done += piece;
            }
        }
        if (again == stored) return true;
        size_t at = 0;
        while (at < again.size() && at < stored.size() && again[at] == stored[at]) ++at;
        return Damaged(path,
                       "the record does not read whole: it reads differently from byte " +
                           std::to_string(at) + " of " + std::to_string(stored.size()) +
                           " (a text over its maximum, or bytes after its end)",
                       0);
    }

    bool ReadWindows(std::vector<StoredWindow>& windows) {
        std::vector<DIRECTORY_ENTRY> entries;
        if (!Objects(kWindowDirectory, kWindowClass, entries)) return false;
        for (const DIRECTORY_ENTRY& entry : entries) {
            const std::string path = Path(kWindowDirectory, entry.name);
            STORAGE_STREAM stream;
            std::vector<uint8_t> stored;
            if (!Open(path, entry, stream) || !Bytes(path, stream, stored)) return false;
            StoredWindow window;
            stream.position = 0;
            if (ReadStoredWindow(stream, window) != 0) {
                return Damaged(path,
                               "the window record cannot be read (it stops at byte " +
                                   std::to_string(stream.position) + " of " +
                                   std::to_string(stored.size()) + ")",
                               stream.streamError != 0 ? stream.streamError
                                                       : storage_.storageError);
            }
            if (WindowName(window) != entry.name) {
                return Damaged(path,
                               "the window inside is named \"" + Shown(WindowName(window)) +
                                   "\", and a window is stored under its own name",
                               0);
            }
            if (!ReadsWhole(path, stored,
                            [&](STORAGE_STREAM& s) { return WriteStoredWindow(s, window); }))
                return false;
            windows.push_back(std::move(window));
        }
        return true;
    }

    bool ReadImages(std::string_view directory, int16_t classID, std::vector<NamedImage>& images) {
        std::vector<DIRECTORY_ENTRY> entries;
        if (!Objects(directory, classID, entries)) return false;
        for (const DIRECTORY_ENTRY& entry : entries) {
            const std::string path = Path(directory, entry.name);
            STORAGE_STREAM stream;
            std::vector<uint8_t> stored;
            if (!Open(path, entry, stream) || !Bytes(path, stream, stored)) return false;
            NamedImage image{entry.name, {}};
            stream.position = 0;
            if (ReadRecord(stream, image.image) != 0) {
                return Damaged(path,
                               "the image record cannot be read (" + std::to_string(stored.size()) +
                                   " bytes)",
                               stream.streamError != 0 ? stream.streamError
                                                       : storage_.storageError);
            }
            if (!ReadsWhole(path, stored,
                            [&](STORAGE_STREAM& s) { return WriteRecord(s, image.image); }))
                return false;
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

bool WriteResourceFile(const ResourceDefinitions& definitions, const std::string& path,
                       std::string& error) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    fs::path part = target;
    part += "." + std::to_string(::getpid()) + ".part";
    std::error_code ignored;
    fs::remove(part, ignored);

    HostPathFileSystem files(part);
    bool written = WriteAll(definitions, files, error);
    if (written) {
        ResourceDefinitions back;
        std::string why;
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
    if (written) fs::rename(part, target, renamed);
    if (!renamed && written && base::sync_directory_of(target) != 0) {
        renamed = std::error_code(errno, std::generic_category());
    }
    if (renamed) {
        error = "cannot be put in place: " + renamed.message();
        written = false;
    }
    fs::remove(part, ignored);
    if (!written) RemoveStaleOutput(path);
    return written;
}

void RemoveStaleOutput(const std::string& path) {
    std::error_code ignored;
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(path, ignored))) {
        std::filesystem::remove(path, ignored);
    }
}

bool ReadResourceFile(const std::string& path, ResourceDefinitions& definitions, std::string& error,
                      std::vector<std::string>* notes) {
    HostPathFileSystem files{std::filesystem::path(path)};
    return ReadAll(files, definitions, error, notes);
}
