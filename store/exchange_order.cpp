#include "store/exchange_order.h"

#include <algorithm>

namespace {

std::uint32_t rank_of(std::uint64_t item) { return static_cast<std::uint32_t>(item >> 32); }

}  // namespace

void exchange_sort_order(std::uint64_t* items, std::size_t count) {
    // Without equal keys the order is the order of the keys alone.
    bool equal_keys = false;
    {
        std::uint64_t* sorted = items;
        std::sort(sorted, sorted + count);  // by rank, then record number
        for (std::size_t k = 1; k < count && !equal_keys; ++k) {
            equal_keys = rank_of(sorted[k]) == rank_of(sorted[k - 1]);
        }
        if (!equal_keys) return;
        // Back to file order for the replay.
        std::sort(sorted, sorted + count, [](std::uint64_t a, std::uint64_t b) {
            return static_cast<std::uint32_t>(a) < static_cast<std::uint32_t>(b);
        });
    }
    // The exchanges replayed on the items: the record held at i is carried along the pass and
    // each exchange leaves the former one at j. Selects rather than branches, so that the
    // unforeseeable exchanges cost no mispredicted jumps.
    for (std::size_t i = 0; i + 1 < count; ++i) {
        std::uint64_t held = items[i];
        for (std::size_t j = i + 1; j < count; ++j) {
            const std::uint64_t inner = items[j];
            const bool exchange = rank_of(inner) < rank_of(held);
            items[j] = exchange ? held : inner;
            held = exchange ? inner : held;
        }
        items[i] = held;
    }
}
