// A disk held in memory that forgets, at a power cut, whatever was not synced: the stand-in
// for a real disk in the tests of everything that claims "saved". A file's bytes survive as
// they were at its last data sync; a directory's names (creations, renames, removals) as they
// were at that directory's last sync. The disk counts its write points (every write, data
// sync, directory sync, creation, rename and removal); a test cuts the power behind any of
// them, after which every operation fails with EIO as if the machine were off, then restarts
// the disk and looks at what is left. Thin adapters put it under the seams of the store
// (power_loss_file_layer.h) and of the resource files (power_loss_file_system.h).
//
// Names are plain strings; the directory of a name is what precedes its last '/' (the empty
// string for a bare name). There are no subdirectories to create: any directory exists.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>

namespace support {

class PowerLossDisk {
public:
    // What a restart keeps of what was not synced; real disks do each of these.
    enum class Restart {
        synced_only,      // exactly what was synced
        torn_last_write,  // and the first half of each file's last unsynced write
        names_kept,       // the names as they stood (renames done), the bytes synced only
    };
    static constexpr Restart kRestarts[] = {Restart::synced_only, Restart::torn_last_write,
                                            Restart::names_kept};

    using FileId = int;
    static constexpr FileId kNoFile = -1;

    // The file `name` stands for, kNoFile when none.
    FileId find(const std::string& name) const;
    // A new empty file under `name`, which must be free; kNoFile after the cut.
    FileId create(const std::string& name);
    // Moves `count` bytes at `offset`; the number moved (a read stops at the end), -1 after the
    // cut. A write behind the end fills the gap with zeros.
    long read(FileId file, std::size_t offset, void* dest, std::size_t count) const;
    long write(FileId file, std::size_t offset, const void* src, std::size_t count);
    // The file's length; -1 for no such file.
    long size(FileId file) const;
    // Cuts the file to `length` bytes (a write point); 0, or -1 after the cut.
    int truncate(FileId file, std::size_t length);
    // Makes the file's bytes survive a power cut; 0, or -1 after the cut.
    int sync(FileId file);
    // Makes the names of the directory of `name` survive a power cut; 0, or -1 after the cut.
    int sync_directory(const std::string& name);
    // Puts `from`'s file under `to` in one step, replacing what `to` named; 0, or -1 (no such
    // file, or after the cut).
    int rename(const std::string& from, const std::string& to);
    // Removes the name; 0, or -1.
    int remove(const std::string& name);

    // The power goes off behind write point `points` from now (0: at once); -1: never.
    void cut_after(long points);
    bool power_off() const { return left_ == 0; }
    // Write points done since the disk was made (or restarted).
    long points() const { return points_; }
    // The power comes back: the disk holds what survived, by `how`, and runs again.
    void restart(Restart how);

    // For the tests' own set-up and checks, outside the counting: a synced file under `name`,
    // and the bytes `name` holds now (nullopt for no such file).
    void put(const std::string& name, const std::string& bytes);
    std::optional<std::string> contents(const std::string& name) const;

private:
    struct File {
        std::string bytes;
        std::string synced;
        // The last write since the last sync, for a torn restart.
        std::optional<std::pair<std::size_t, std::string>> last_write;
    };
    static std::string directory_of(const std::string& name);
    bool point();

    std::map<FileId, File> files_;
    std::map<std::string, FileId> names_;
    std::map<std::string, FileId> synced_names_;
    FileId next_id_ = 1;
    long points_ = 0;
    long left_ = -1;
};

}  // namespace support
