/*
 * Shows and changes the current directory, kept for each drive as a list of host names below the
 * drive's root; the text shown is built from it with DOS names, and the host's working directory
 * follows only the current drive.
 */
#include "platform/dos/current_directory.h"

#include "base/short_names.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/drive_table.h"

namespace dos {

std::string current_directory() {
    const int drive = current_disk();
    std::string text{static_cast<char>('A' + drive - 1), ':', '\\'};
    const internal::Drive& current = *internal::find_drive(drive);
    std::filesystem::path parent = current.root;
    for (std::size_t i = 0; i < current.directory.size(); ++i) {
        if (i > 0) text += '\\';
        // Looked up in the host parent, which then goes down by the host name, not the DOS one.
        text += base::dos_name_of(parent, current.directory[i]);
        parent /= current.directory[i];
    }
    return text;
}

Status change_directory(std::string_view path) {
    internal::ParsedPath parsed;
    if (const Status status = internal::parse_path(path, parsed); status != Status::ok) {
        return status;
    }
    if (!parsed.absolute && parsed.components.empty()) return Status::path_not_found;

    internal::ResolvedDirectory resolved;
    const Status status =
        internal::resolve_directory(parsed.drive, parsed.absolute, parsed.components, resolved);
    if (status != Status::ok) return status;

    internal::Drive* drive = internal::find_drive(parsed.drive);
    // Kept so that a failed follow can be undone.
    std::vector<std::string> previous = std::move(drive->directory);
    drive->directory = std::move(resolved.components);
    // A change on another drive is only recorded.
    if (parsed.drive == current_disk() && !internal::follow_current_directory()) {
        drive->directory = std::move(previous);
        internal::follow_current_directory();
        return Status::path_not_found;
    }
    return Status::ok;
}

}  // namespace dos
