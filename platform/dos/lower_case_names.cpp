#include "platform/dos/lower_case_names.h"

#include <filesystem>
#include <optional>
#include <unordered_set>

#include "base/ascii_case.h"
#include "base/short_names.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/drive_table.h"

namespace dos {
namespace {

namespace fs = std::filesystem;

bool is_separator(char c) { return c == '\\' || c == '/'; }

// The host directory of `components` from where `parsed` starts (its drive's root, or that
// drive's current directory); nullopt when one is no directory. A drive that cannot be read
// gives nullopt before anything is resolved on it, so that no critical error is met.
std::optional<fs::path> host_directory(const internal::ParsedPath& parsed,
                                       const std::vector<std::string>& components) {
    const internal::Drive* drive = internal::find_drive(parsed.drive);
    if (drive == nullptr || !internal::drive_ready(*drive)) return std::nullopt;
    internal::ResolvedDirectory resolved;
    if (internal::resolve_directory(parsed.drive, parsed.absolute, components, resolved) !=
        Status::ok) {
        return std::nullopt;
    }
    return resolved.host;
}

std::optional<std::string> named_entry(const fs::path& host, std::string_view name) {
    return internal::find_host_name(host, name, internal::EntryKind::any);
}

}  // namespace

std::string lower_case_path(std::string_view path) {
    std::string result(path);
    internal::ParsedPath parsed;
    if (internal::parse_path(path, parsed) != Status::ok) return result;
    std::size_t at = 0;
    if (path.size() >= 2 && path[1] == ':') {
        result[0] = base::ascii_lower(result[0]);
        at = 2;
    }
    std::vector<std::string> walked;  // the components before the one in hand, as given
    while (at < path.size()) {
        if (is_separator(path[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < path.size() && !is_separator(path[end])) ++end;
        std::string component(path.substr(at, end - at));
        const std::string lower = base::ascii_lower(component);
        if (lower != component) {
            const std::optional<fs::path> host = host_directory(parsed, walked);
            if (!host) return result;
            const std::optional<std::string> named = named_entry(*host, component);
            if (!named) return result;
            if (named == named_entry(*host, lower)) result.replace(at, lower.size(), lower);
        }
        walked.push_back(std::move(component));
        at = end;
    }
    return result;
}

std::vector<std::string> lower_case_names(std::string_view directory,
                                          const std::vector<std::string>& names) {
    std::vector<std::string> result(names);
    internal::ParsedPath parsed;
    if (internal::parse_path(directory, parsed) != Status::ok) return result;
    const std::optional<fs::path> host = host_directory(parsed, parsed.components);
    if (!host) return result;
    std::vector<std::string> host_names;
    const bool listed = base::read_host_names(*host, host_names);
    const std::unordered_set<std::string_view> present(host_names.begin(), host_names.end());
    for (std::string& name : result) {
        std::string lower = base::ascii_lower(name);
        if (lower == name) continue;
        // A DOS name of the listing names its entry, and so does its lower case unless an
        // entry has exactly that host name: only then is it looked up.
        if (!listed || present.count(lower) != 0) {
            const std::optional<std::string> named = named_entry(*host, name);
            if (!named || named != named_entry(*host, lower)) continue;
        }
        name = std::move(lower);
    }
    return result;
}

}  // namespace dos
