// The DOS name of every entry of one host directory. A host name that is a valid DOS 8.3 name
// stands as it is (its case kept); of names that differ only in case the first in listing
// order stands and the others get aliases. Every other name gets its own alias
// (dos_name_rule.h: leading characters, "~" and a hash of the whole name), which depends on
// that name alone: siblings that come and go leave it as it is. Only where aliases coincide
// (with each other, or with a standing name) are names told apart: of the names sharing an
// alias the first in byte order keeps it, unless a standing name holds it; the others take
// the next alias, in the order of the hash, that nothing holds. So the DOS names of a
// directory differ from each other without regard to case, and a name moves only when a
// name whose alias coincides with its own comes or goes. Hidden names (beginning with ".")
// get aliases too: they are kept out of listings, but a current directory below one must have
// a DOS name.
#pragma once

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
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
// the host's order, from one reading of the directory (no entry is looked at: POSIX's
// readdir, which gives the bare names, where std::filesystem would build a path for each).
// False, `names` empty, when the directory cannot be read.
inline bool read_host_names(const std::filesystem::path& directory,
                            std::vector<std::string>& names) {
    names.clear();
    DIR* listing = ::opendir(directory.c_str());
    if (listing == nullptr) return false;
    bool read = true;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(listing);
        if (entry == nullptr) {
            read = errno == 0;
            break;
        }
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(listing);
    if (!read) names.clear();
    return read;
}

namespace detail {

// True when the valid DOS name `host_names[k]` stands as it is: no name equal to it but for
// case comes before it in listing order.
inline bool stands(const std::vector<std::string>& host_names, std::size_t k) {
    const std::string& name = host_names[k];
    if (!is_dos_name(name)) return false;
    return std::none_of(host_names.begin(), host_names.end(), [&](const std::string& other) {
        return equal_ignoring_case(other, name) && comes_before(other, name);
    });
}

}  // namespace detail

// The DOS names of `host_names` (all the names of one directory, in any order), in the same
// order. An entry is left without a name (empty) only when every alias of its stem and
// extension is held: never in a directory of fewer than 36^4 such names.
inline std::vector<std::string> dos_names(const std::vector<std::string>& host_names) {
    const std::size_t count = host_names.size();
    std::vector<std::string> names(count);
    std::unordered_set<std::string> taken;  // upper case
    taken.reserve(count);

    // Valid names stand as they are, the first in listing order of those equal but for case.
    std::unordered_map<std::string, std::size_t> first_of_case;  // upper case -> index
    for (std::size_t k = 0; k < count; ++k) {
        if (!is_dos_name(host_names[k])) continue;
        const auto [held, added] = first_of_case.try_emplace(ascii_upper(host_names[k]), k);
        if (!added && comes_before(host_names[k], host_names[held->second])) held->second = k;
    }
    for (const auto& [upper, k] : first_of_case) {
        names[k] = host_names[k];
        taken.insert(upper);
    }

    // Each other name claims its own alias; the first in byte order of those sharing one
    // takes it, unless a standing name holds it.
    std::unordered_map<std::string, std::size_t> claimed;  // alias -> index
    std::vector<std::size_t> told_apart;
    for (std::size_t k = 0; k < count; ++k) {
        if (!names[k].empty()) continue;
        std::string alias = alias_of(host_names[k]);
        if (taken.count(alias) != 0) {
            told_apart.push_back(k);
            continue;
        }
        const auto [holder, added] = claimed.try_emplace(std::move(alias), k);
        if (added) continue;
        std::size_t later = k;
        if (host_names[later] < host_names[holder->second]) std::swap(later, holder->second);
        told_apart.push_back(later);
    }
    for (auto& [alias, k] : claimed) {
        names[k] = alias;
        taken.insert(alias);
    }

    // The others, in byte order, take the next alias after their own that nothing holds.
    std::sort(told_apart.begin(), told_apart.end(),
              [&](std::size_t a, std::size_t b) { return host_names[a] < host_names[b]; });
    for (const std::size_t k : told_apart) {
        for (std::uint32_t step = 1; step < ALIAS_HASH_RANGE; ++step) {
            std::string alias = alias_of(host_names[k], step);
            if (taken.insert(alias).second) {
                names[k] = std::move(alias);
                break;
            }
        }
    }
    return names;
}

// The DOS name of `host_names[k]` among the names of its directory (as dos_names gives it);
// a standing name without working out the aliases of the others.
inline std::string dos_name_at(const std::vector<std::string>& host_names, std::size_t k) {
    if (detail::stands(host_names, k)) return host_names[k];
    return dos_names(host_names)[k];
}

// The index in `host_names` (all the names of one directory) of the entry whose DOS name is
// `name` without regard to case; nullopt when there is none. Works out aliases only for a
// name that may be one (it holds "~"), into `worked_out` when it is still empty (else it
// holds dos_names(host_names) already): several names are found with one working-out.
inline std::optional<std::size_t> find_dos_name(const std::vector<std::string>& host_names,
                                                std::string_view name,
                                                std::vector<std::string>& worked_out) {
    if (!is_dos_name(name)) return std::nullopt;
    if (name.find('~') == std::string_view::npos) {
        // No alias: only the first in listing order of the names equal to it but for case.
        std::optional<std::size_t> found;
        for (std::size_t k = 0; k < host_names.size(); ++k) {
            if (!equal_ignoring_case(host_names[k], name)) continue;
            if (!found || comes_before(host_names[k], host_names[*found])) found = k;
        }
        return found;
    }
    if (worked_out.size() != host_names.size()) worked_out = dos_names(host_names);
    for (std::size_t k = 0; k < worked_out.size(); ++k) {
        if (equal_ignoring_case(worked_out[k], name)) return k;
    }
    return std::nullopt;
}

inline std::optional<std::size_t> find_dos_name(const std::vector<std::string>& host_names,
                                                std::string_view name) {
    std::vector<std::string> worked_out;
    return find_dos_name(host_names, name, worked_out);
}

// The DOS name of the entry `host_name` of the host directory `directory`; the host name
// itself when the directory cannot be read or holds no such entry.
inline std::string dos_name_of(const std::filesystem::path& directory,
                               const std::string& host_name) {
    std::vector<std::string> host_names;
    if (!read_host_names(directory, host_names)) return host_name;
    const auto found = std::find(host_names.begin(), host_names.end(), host_name);
    if (found == host_names.end()) return host_name;
    return dos_name_at(host_names, static_cast<std::size_t>(found - host_names.begin()));
}

}  // namespace base
