#include "platform/dos/file_operations.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "base/dos_name_rule.h"
#include "platform/dos/dos_name.h"
#include "platform/dos/dos_path.h"

namespace dos {
namespace {

namespace fs = std::filesystem;

// A path's last component, and the host directory that holds it.
struct NamedEntry {
    int drive = 0;
    fs::path host_directory;
    std::string name;  // as written
};

Status locate(std::string_view path, NamedEntry& entry) {
    internal::ParsedPath parsed;
    if (const Status status = internal::parse_path(path, parsed); status != Status::ok) {
        return status;
    }
    // With a trailing separator, or no components at all, the name stays empty: find_existing then
    // answers file_not_found, and a rename target is refused as path_not_found.
    if (!parsed.ends_with_separator && !parsed.components.empty()) {
        entry.name = std::move(parsed.components.back());
        parsed.components.pop_back();
    }
    internal::ResolvedDirectory directory;
    const Status status =
        internal::resolve_directory(parsed.drive, parsed.absolute, parsed.components, directory);
    if (status != Status::ok) return status;
    entry.drive = directory.drive;
    entry.host_directory = std::move(directory.host);
    return Status::ok;
}

bool usable_name(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && !internal::has_wildcards(name);
}

// A new name must be one DOS could hold.
bool usable_new_name(std::string_view name) { return base::is_dos_name(name); }

// Finds the file or directory that `path` names; its host path goes to `found`.
Status find_existing(std::string_view path, NamedEntry& entry, fs::path& found) {
    if (const Status status = locate(path, entry); status != Status::ok) return status;
    if (!usable_name(entry.name)) return Status::file_not_found;
    const std::optional<std::string> host_name =
        internal::find_host_name(entry.host_directory, entry.name, internal::EntryKind::any);
    if (!host_name) return Status::file_not_found;
    found = entry.host_directory / *host_name;
    return Status::ok;
}

}  // namespace

Status delete_file(std::string_view path) {
    NamedEntry entry;
    fs::path target;
    if (const Status status = find_existing(path, entry, target); status != Status::ok) {
        return status;
    }
    std::error_code error;
    // symlink_status does not follow links, so a link to a directory passes this test and the link
    // itself is removed.
    if (fs::is_directory(fs::symlink_status(target, error))) return Status::access_denied;
    // remove gives false without an error when the entry has meanwhile gone; that too is
    // access_denied.
    if (!fs::remove(target, error) || error) return Status::access_denied;
    return Status::ok;
}

Status rename_file(std::string_view from, std::string_view to) {
    NamedEntry source;
    fs::path old_path;
    if (const Status status = find_existing(from, source, old_path); status != Status::ok) {
        return status;
    }

    NamedEntry target;
    if (const Status status = locate(to, target); status != Status::ok) return status;
    if (target.drive != source.drive) return Status::not_same_device;
    if (!usable_new_name(target.name)) return Status::path_not_found;

    const fs::path new_path = target.host_directory / target.name;
    const std::optional<std::string> existing =
        internal::find_host_name(target.host_directory, target.name, internal::EntryKind::any);
    std::error_code error;
    if (existing) {
        // Only `from` itself under another case of its name: nothing there can be lost.
        if (!fs::equivalent(old_path, target.host_directory / *existing, error)) {
            return Status::access_denied;
        }
        fs::rename(old_path, new_path, error);
        return error ? Status::access_denied : Status::ok;
    }
    // An entry made under the new name since the look-up above is not replaced either.
    return internal::move_without_replacing(old_path, new_path);
}

namespace internal {

Status move_without_replacing(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return Status::ok;
    }
    if (errno == EINVAL || errno == ENOSYS) return move_by_link(from, to);
    return Status::access_denied;
}

Status move_by_link(const fs::path& from, const fs::path& to) {
    if (::link(from.c_str(), to.c_str()) == 0) {
        if (::unlink(from.c_str()) == 0) return Status::ok;
        ::unlink(to.c_str());
        return Status::access_denied;
    }
    // A directory cannot be linked: it is renamed after a look, which replaces at most an
    // empty directory made in between.
    if (errno != EPERM) return Status::access_denied;
    std::error_code error;
    if (fs::exists(fs::symlink_status(to, error))) return Status::access_denied;
    fs::rename(from, to, error);
    return error ? Status::access_denied : Status::ok;
}

}  // namespace internal

}  // namespace dos
