/*
 * Keeps two views of the disk side by side: the current names and bytes, which the operations
 * change, and the synced ones, which only a sync, put or restart changes. Names lead to file ids
 * and ids to bytes, so a rename or removal touches names alone. Apart from put, operations that
 * change or sync the disk pass through point(), which counts them and refuses once the power is
 * off; restart then rebuilds the current view from what survived and drops files without a name.
 */
#include "tests/support/power_loss_disk.h"

#include <algorithm>
#include <cstring>

namespace support {

std::string PowerLossDisk::directory_of(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash);
}

// left_ counts down to the cut: after cut_after(2) two points succeed and the third fails. At -1
// it is never lowered, so the power stays on.
bool PowerLossDisk::point() {
    if (left_ == 0) return false;
    if (left_ > 0) --left_;
    ++points_;
    return true;
}

PowerLossDisk::FileId PowerLossDisk::find(const std::string& name) const {
    const auto it = names_.find(name);
    return it == names_.end() ? kNoFile : it->second;
}

PowerLossDisk::FileId PowerLossDisk::create(const std::string& name) {
    // The name is checked first, so a name already taken uses up no write point.
    if (names_.count(name) != 0 || !point()) return kNoFile;
    const FileId id = next_id_++;
    files_[id];
    names_[name] = id;
    return id;
}

long PowerLossDisk::read(FileId file, std::size_t offset, void* dest, std::size_t count) const {
    const auto it = files_.find(file);
    if (power_off() || it == files_.end()) return -1;
    const std::string& bytes = it->second.bytes;
    if (offset >= bytes.size()) return 0;
    const std::size_t moved = std::min(count, bytes.size() - offset);
    std::memcpy(dest, bytes.data() + offset, moved);
    return static_cast<long>(moved);
}

long PowerLossDisk::write(FileId file, std::size_t offset, const void* src, std::size_t count) {
    const auto it = files_.find(file);
    if (it == files_.end() || !point()) return -1;
    File& f = it->second;
    if (f.bytes.size() < offset + count) f.bytes.resize(offset + count, '\0');
    f.bytes.replace(offset, count, static_cast<const char*>(src), count);
    // Replaces any earlier one: a torn restart knows the latest write alone.
    f.last_write.emplace(offset, std::string(static_cast<const char*>(src), count));
    return static_cast<long>(count);
}

long PowerLossDisk::size(FileId file) const {
    const auto it = files_.find(file);
    return it == files_.end() ? -1 : static_cast<long>(it->second.bytes.size());
}

int PowerLossDisk::truncate(FileId file, std::size_t length) {
    const auto it = files_.find(file);
    if (it == files_.end() || !point()) return -1;
    it->second.bytes.resize(length, '\0');
    it->second.last_write.reset();
    return 0;
}

int PowerLossDisk::sync(FileId file) {
    const auto it = files_.find(file);
    if (it == files_.end() || !point()) return -1;
    it->second.synced = it->second.bytes;
    it->second.last_write.reset();
    return 0;
}

int PowerLossDisk::sync_directory(const std::string& name) {
    if (!point()) return -1;
    const std::string directory = directory_of(name);
    // Old entries go first, so that names removed or renamed away since the last sync do not come
    // back at a restart.
    for (auto it = synced_names_.begin(); it != synced_names_.end();) {
        it = directory_of(it->first) == directory ? synced_names_.erase(it) : std::next(it);
    }
    for (const auto& [entry, id] : names_) {
        if (directory_of(entry) == directory) synced_names_[entry] = id;
    }
    return 0;
}

int PowerLossDisk::rename(const std::string& from, const std::string& to) {
    const auto it = names_.find(from);
    if (it == names_.end() || !point()) return -1;
    const FileId id = it->second;
    names_.erase(it);
    names_[to] = id;
    return 0;
}

int PowerLossDisk::remove(const std::string& name) {
    const auto it = names_.find(name);
    if (it == names_.end() || !point()) return -1;
    // The bytes stay in files_, because a synced name may still lead to them after a restart.
    names_.erase(it);
    return 0;
}

void PowerLossDisk::cut_after(long points) { left_ = points; }

void PowerLossDisk::restart(Restart how) {
    if (how != Restart::names_kept) names_ = synced_names_;
    // What survived counts as synced from here on, for the next cut.
    synced_names_ = names_;
    // A file that no name holds any more is gone; the others hold what survived.
    std::map<FileId, File> kept;
    for (const auto& [name, id] : names_) {
        // Two names can share a file when a rename across directories had just the new directory
        // synced.
        if (kept.count(id) != 0) continue;
        File survivor;
        const File& before = files_.at(id);
        survivor.bytes = before.synced;
        if (how == Restart::torn_last_write && before.last_write) {
            const auto& [offset, bytes] = *before.last_write;
            // With "abcd" synced and "wxyz" last written at offset 6, the half is "wx": the file
            // grows to 8 bytes, with zeros at 4 and 5.
            const std::string half = bytes.substr(0, bytes.size() / 2);
            if (survivor.bytes.size() < offset + half.size()) {
                survivor.bytes.resize(offset + half.size(), '\0');
            }
            survivor.bytes.replace(offset, half.size(), half);
        }
        survivor.synced = survivor.bytes;
        kept[id] = survivor;
    }
    files_ = kept;
    points_ = 0;
    left_ = -1;
}

void PowerLossDisk::put(const std::string& name, const std::string& bytes) {
    FileId id = find(name);
    if (id == kNoFile) {
        id = next_id_++;
        names_[name] = id;
    }
    // Bytes and synced copy are set together, with no write pending, so this content survives each
    // kind of restart.
    files_[id] = File{bytes, bytes, std::nullopt};
    synced_names_[name] = id;
}

std::optional<std::string> PowerLossDisk::contents(const std::string& name) const {
    const FileId id = find(name);
    if (id == kNoFile) return std::nullopt;
    return files_.at(id).bytes;
}

}  // namespace support
