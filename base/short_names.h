// The DOS name of every entry of one host directory. A host name that is a valid DOS 8.3 name
// stands as it is (its case kept); of names that differ only in case the first in listing
// order stands and the others get aliases. Every other name gets a short alias, numbered in
// the byte order of the host names whose aliases differ only in their number, skipping
// aliases that a standing name (or an earlier alias) already holds, so that the DOS names of
// a directory differ from each other without regard to case, and stay the same while the
// directory's names do not change. Hidden names (beginning with ".") get aliases too: they
// are kept out of listings, but a current directory below one must have a DOS name.
#pragma once

#include <algorithm>
#include <filesystem>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "base/ascii_case.h"
#include "base/dos_name_rule.h"

namespace base {

// The listing order: names compared with ASCII letters folded together, then byte by byte,
// so that the order is the same on every host.
inline bool comes_before(std::string_view a, std::string_view b) {
    const int folded = compare_ignoring_case(a, b);
    return folded != 0 ? folded < 0 : a < b;
}

// Every name of the host directory `directory` but "." and "..", hidden ones included, in
// the host's order. False, `names` empty, when the directory cannot be read.
inline bool read_host_names(const std::filesystem::path& directory,
                            std::vector<std::string>& names) {
    names.clear();
    std::error_code error;
    std::filesystem::directory_iterator listing(directory, error);
    for (; !error && listing != std::filesystem::directory_iterator{}; listing.increment(error)) {
        names.push_back(listing->path().filename().string());
    }
    if (error) names.clear();
    return !error;
}

// The DOS names of `host_names` (all the names of one directory, in any order), in the same
// order.
inline std::vector<std::string> dos_names(const std::vector<std::string>& host_names) {
    std::vector<std::string> names(host_names.size());
    std::vector<std::size_t> order(host_names.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::set<std::string> taken;  // upper case

    // Valid names stand as they are, the first in listing order of those equal but for case.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return comes_before(host_names[a], host_names[b]);
    });
    for (const std::size_t k : order) {
        const std::string& host = host_names[k];
        if (is_dos_name(host) && taken.insert(ascii_upper(host)).second) {
            names[k] = host;
        }
    }

    // Then the aliases, in the byte order of the host names.
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return host_names[a] < host_names[b]; });
    std::map<std::pair<std::string, std::string>, unsigned> next_number;
    for (const std::size_t k : order) {
        if (!names[k].empty()) continue;
        std::pair<std::string, std::string> stem{alias_stem(host_names[k]),
                                                 alias_extension(host_names[k])};
        unsigned& number = next_number.try_emplace(stem, 1u).first->second;
        std::string alias;
        do {
            alias = alias_name(stem.first, stem.second, number++);
        } while (!taken.insert(alias).second);
        names[k] = std::move(alias);
    }
    return names;
}

// The DOS name of the entry `host_name` of the host directory `directory`; the host name
// itself when the directory cannot be read or holds no such entry.
inline std::string dos_name_of(const std::filesystem::path& directory,
                               const std::string& host_name) {
    std::vector<std::string> host_names;
    if (!read_host_names(directory, host_names)) return host_name;
    const auto found = std::find(host_names.begin(), host_names.end(), host_name);
    if (found == host_names.end()) return host_name;
    // A valid name stands unless a name equal but for case comes before it.
    const bool stands =
        is_dos_name(host_name) &&
        std::none_of(host_names.begin(), host_names.end(), [&](const auto& other) {
            return equal_ignoring_case(other, host_name) && comes_before(other, host_name);
        });
    if (stands) return host_name;
    return dos_names(host_names)[static_cast<std::size_t>(found - host_names.begin())];
}

}  // namespace base
