/*
 * Takes DOS paths apart and walks them on the host. parse_path settles the drive and cuts the rest
 * into components; resolve_directory starts at the drive's root or its current directory and looks
 * up each component in the host directory reached so far. It works on its own copy, so the drive
 * table is not changed.
 */
#include "platform/dos/dos_path.h"

#include <system_error>

#include "base/dos_name_resolver.h"
#include "platform/dos/critical_error.h"
#include "platform/dos/dos_name.h"

namespace dos::internal {
namespace {

namespace fs = std::filesystem;

bool is_separator(char c) { return c == '\\' || c == '/'; }

bool is_of_kind(const fs::file_status& status, EntryKind kind) {
    switch (kind) {
        case EntryKind::directory:
            return fs::is_directory(status);
        case EntryKind::file:
            // Devices, pipes and the like count as files here, not regular files alone.
            return fs::exists(status) && !fs::is_directory(status);
        case EntryKind::any:
            return fs::exists(status);
    }
    return false;
}

}  // namespace

Status parse_path(std::string_view path, ParsedPath& parsed) {
    parsed = ParsedPath{};
    parsed.drive = current_disk();
    // A prefix that is no letter gives drive 0, which find_drive refuses.
    if (path.size() >= 2 && path[1] == ':') {
        parsed.drive = drive_number(path[0]);
        if (find_drive(parsed.drive) == nullptr) return Status::invalid_drive;
        path.remove_prefix(2);
    }
    // Tested after the prefix is gone: "c:\games" is absolute, "c:games" is relative to the
    // current directory of C.
    parsed.absolute = !path.empty() && is_separator(path.front());
    parsed.ends_with_separator = !path.empty() && is_separator(path.back());
    while (!path.empty()) {
        std::size_t end = 0;
        while (end < path.size() && !is_separator(path[end])) ++end;
        // Doubled separators add nothing: "\games\\arcade" gives "games" and "arcade".
        if (end > 0) parsed.components.emplace_back(path.substr(0, end));
        path.remove_prefix(end == path.size() ? end : end + 1);
    }
    return Status::ok;
}

std::optional<std::string> find_host_name(const fs::path& host_directory, std::string_view name,
                                          EntryKind kind) {
    // fs::status follows symbolic links, so a link to a directory is found as a directory.
    return base::find_host_name(host_directory, name, [kind](const fs::path& entry) {
        std::error_code error;
        return is_of_kind(fs::status(entry, error), kind);
    });
}

Status resolve_directory(int drive, bool absolute, const std::vector<std::string>& components,
                         ResolvedDirectory& resolved) {
    const Drive* mapped = find_drive(drive);
    if (mapped == nullptr) return Status::invalid_drive;
    // Checked before the walk, so an unreadable drive meets the critical error handler instead of
    // looking like a wrong path.
    if (!drive_ready(*mapped)) return meet_critical_error();

    // `resolved` is filled as the walk goes on, so after a failure it may hold half a path; use it
    // only on ok.
    resolved.drive = drive;
    resolved.components = absolute ? std::vector<std::string>{} : mapped->directory;
    resolved.host = host_path(*mapped, resolved.components);
    for (const std::string& component : components) {
        if (component == ".") continue;
        if (component == "..") {
            if (resolved.components.empty()) return Status::path_not_found;
            resolved.components.pop_back();
            // Rebuilt from the components, not by appending "..", which would leave by the
            // target's parent when the directory is a symbolic link.
            resolved.host = host_path(*mapped, resolved.components);
            continue;
        }
        if (has_wildcards(component)) return Status::path_not_found;
        std::optional<std::string> host_name =
            find_host_name(resolved.host, component, EntryKind::directory);
        if (!host_name) return Status::path_not_found;
        resolved.host /= *host_name;
        resolved.components.push_back(std::move(*host_name));
    }
    // A current directory that vanished on the host leaves nothing to stand in.
    std::error_code error;
    if (!fs::is_directory(resolved.host, error)) return Status::path_not_found;
    return Status::ok;
}

}  // namespace dos::internal
