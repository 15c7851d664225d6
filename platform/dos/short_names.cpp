/*
 * Gives the entries of one host directory DOS names that are unique without regard to case.
 * read_host_names collects the host names, and dos_names works on them in two passes: valid names
 * claim their place first, then the rest get numbered aliases around them. Both passes share one
 * set of taken names, and an empty result marks an entry still waiting for the second pass.
 * dos_name_of answers for a single entry and runs the full assignment only when that entry needs
 * an alias.
 */
#include "platform/dos/short_names.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <system_error>
#include <utility>

#include "base/ascii_case.h"
#include "base/dos_name_rule.h"

namespace dos::internal {

// The byte comparison breaks ties, so different names never compare equal: README comes before
// readme, because R is 52h and r is 72h.
bool comes_before(std::string_view a, std::string_view b) {
    const int folded = base::compare_ignoring_case(a, b);
    return folded != 0 ? folded < 0 : a < b;
}

bool read_host_names(const std::filesystem::path& directory, std::vector<std::string>& names) {
    names.clear();
    std::error_code error;
    std::filesystem::directory_iterator listing(directory, error);
    for (; !error && listing != std::filesystem::directory_iterator{}; listing.increment(error)) {
        names.push_back(listing->path().filename().string());
    }
    // A listing that fails midway is dropped whole, as aliases worked out from part of the names
    // could differ from the real ones.
    if (error) names.clear();
    return !error;
}

std::vector<std::string> dos_names(const std::vector<std::string>& host_names) {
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
        // With README and readme, README is inserted first; the insertion for readme fails and its
        // slot stays empty. An invalid name is never inserted, so it reserves nothing.
        if (base::is_dos_name(host) && taken.insert(base::ascii_upper(host)).second) {
            names[k] = host;
        }
    }

    // Then the aliases, in the byte order of the host names.
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return host_names[a] < host_names[b]; });
    std::map<std::pair<std::string, std::string>, unsigned> next_number;
    for (const std::size_t k : order) {
        if (!names[k].empty()) continue;
        std::pair<std::string, std::string> stem{base::alias_stem(host_names[k]),
                                                 base::alias_extension(host_names[k])};
        // The counter is a reference into the map, so the next name with the same stem and
        // extension goes on after the last number tried.
        unsigned& number = next_number.try_emplace(stem, 1u).first->second;
        std::string alias;
        do {
            alias = base::alias_name(stem.first, stem.second, number++);
        } while (!taken.insert(alias).second);
        // The alias was inserted without folding, so the uniqueness test relies on alias_name
        // returning upper case.
        names[k] = std::move(alias);
    }
    return names;
}

std::string dos_name_of(const std::filesystem::path& directory, const std::string& host_name) {
    std::vector<std::string> host_names;
    if (!read_host_names(directory, host_names)) return host_name;
    const auto found = std::find(host_names.begin(), host_names.end(), host_name);
    if (found == host_names.end()) return host_name;
    // A valid name stands unless a name equal but for case comes before it.
    const bool stands = base::is_dos_name(host_name) &&
                        std::none_of(host_names.begin(), host_names.end(), [&](const auto& other) {
                            return base::equal_ignoring_case(other, host_name) &&
                                   comes_before(other, host_name);
                        });
    if (stands) return host_name;
    // dos_names keeps the order of its input, so the position found among the host names also
    // picks the result.
    return dos_names(host_names)[static_cast<std::size_t>(found - host_names.begin())];
}

}  // namespace dos::internal
