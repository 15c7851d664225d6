// Which host entry one DOS name component names in a host directory: the one rule by which
// DOS paths are found on the host, whoever resolves them (the DOS layer, the storage files),
// and the host's own names given in their place.
#pragma once

#include <dirent.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/ascii_case.h"
#include "base/dos_name_rule.h"
#include "base/short_names.h"

namespace base {

// One host directory in which several DOS names are looked up: its names read when first
// needed and at most once, their aliases worked out at most once (a program searched as
// "log", "log.com", "log.exe", "log.bat" costs one reading of its folder).
class HostDirectory {
public:
    explicit HostDirectory(std::filesystem::path path) : path_(std::move(path)) {}

    const std::filesystem::path& path() const { return path_; }

    // True when the directory can be listed: opened, not read, unless its names were read.
    bool listable() {
        if (read_) return readable_;
        DIR* listing = ::opendir(path_.c_str());
        if (listing == nullptr) return false;
        ::closedir(listing);
        return true;
    }

    // The directory's names (read_host_names); nullptr when it cannot be read.
    const std::vector<std::string>* names() {
        if (!read_) {
            read_ = true;
            readable_ = read_host_names(path_, names_);
        }
        return readable_ ? &names_ : nullptr;
    }

    // find_dos_name over its names; nullopt also when it cannot be read.
    std::optional<std::size_t> find_dos_name(std::string_view name) {
        const std::vector<std::string>* host_names = names();
        if (host_names == nullptr) return std::nullopt;
        return base::find_dos_name(*host_names, name, dos_names_);
    }

private:
    std::filesystem::path path_;
    bool read_ = false;
    bool readable_ = false;
    std::vector<std::string> names_;
    std::vector<std::string> dos_names_;  // worked out by find_dos_name when needed
};

// The host name, in `directory`, of the entry that the DOS name `name` names and that
// `accept` (called with the entry's host path) takes: the entry of exactly that name first,
// then the entry whose DOS name (short_names.h: a valid name as it stands, or an alias) is
// `name` without regard to case. A name DOS cannot hold ("my prog.exe") is no DOS name and
// names nothing, unless the directory cannot be listed: there no DOS names can be given, and
// only the exact host name reaches an entry. An exact name that `accept` takes is found
// without reading the directory, and so is its upper-case form where the directory can be
// listed; else the directory's names are read (once for every name looked up in the same
// HostDirectory), and only the entry named is given to `accept`. nullopt when no entry is
// named and taken.
template <typename Accept>
std::optional<std::string> find_host_name(HostDirectory& directory, std::string_view name,
                                          const Accept& accept) {
    const auto exact = [&] { return accept(directory.path() / name); };
    if (is_dos_name(name) && exact()) return std::string(name);
    if (is_dos_name(name) && name.find('~') == std::string_view::npos) {
        // Of the names equal to it but for case, the first in listing order is the upper-case
        // one when it exists (upper-case letters sort first): one stat, no reading, where the
        // directory can be listed (elsewhere only the exact name reaches an entry).
        std::string upper = ascii_upper(name);
        if (upper != name && directory.listable() && accept(directory.path() / upper)) {
            return upper;
        }
    }

    if (directory.names() == nullptr) {
        if (exact()) return std::string(name);
        return std::nullopt;
    }
    const std::optional<std::size_t> found = directory.find_dos_name(name);
    if (!found) return std::nullopt;
    const std::string& host_name = (*directory.names())[*found];
    if (!accept(directory.path() / host_name)) return std::nullopt;
    return host_name;
}

template <typename Accept>
std::optional<std::string> find_host_name(const std::filesystem::path& directory,
                                          std::string_view name, const Accept& accept) {
    HostDirectory host_directory(directory);
    return find_host_name(host_directory, name, accept);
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
