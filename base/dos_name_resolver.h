// Which host entry one DOS name component names in a host directory: the one rule by which
// DOS paths are found on the host, whoever resolves them (the DOS layer, the storage files),
// and the host's own names given in their place.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ascii_case.h"
#include "base/dos_name_rule.h"
#include "base/short_names.h"

namespace base {

// The host name, in `directory`, of the entry that the DOS name `name` names and that
// `accept` (called with the entry's host path) takes: the entry of exactly that name first,
// then the entry whose DOS name (short_names.h: a valid name as it stands, or an alias) is
// `name` without regard to case. A name DOS cannot hold ("my prog.exe") is no DOS name and
// names nothing, unless the directory cannot be listed: there no DOS names can be given, and
// only the exact host name reaches an entry. An exact name that `accept` takes is found
// without reading the directory; else the directory's names are read once, and only the
// entry named is given to `accept`. nullopt when no entry is named and taken.
template <typename Accept>
std::optional<std::string> find_host_name(const std::filesystem::path& directory,
                                          std::string_view name, const Accept& accept) {
    const auto exact = [&] { return accept(directory / name); };
    if (is_dos_name(name) && exact()) return std::string(name);

    std::vector<std::string> host_names;
    if (!read_host_names(directory, host_names)) {
        if (exact()) return std::string(name);
        return std::nullopt;
    }
    const std::optional<std::size_t> found = find_dos_name(host_names, name);
    if (!found || !accept(directory / host_names[*found])) return std::nullopt;
    return std::move(host_names[*found]);
}

// The host name, in `directory`, of the entry that `accept` takes whose host name is `name`
// without regard to case: the exact name first, then the first in listing order. For host
// paths given whole (a test's scratch directory, upper-cased with the rest of a storage's
// name), whose long names find_host_name leaves alone. nullopt when there is none.
template <typename Accept>
std::optional<std::string> find_host_name_as_given(const std::filesystem::path& directory,
                                                   std::string_view name, const Accept& accept) {
    if (accept(directory / name)) return std::string(name);
    std::vector<std::string> host_names;
    read_host_names(directory, host_names);
    std::optional<std::string> found;
    for (const std::string& host : host_names) {
        if (!equal_ignoring_case(host, name) || !accept(directory / host)) continue;
        if (!found || comes_before(host, *found)) found = host;
    }
    return found;
}

}  // namespace base
