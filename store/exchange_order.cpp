#include "store/exchange_order.h"

#include <algorithm>
#include <memory>
#include <new>

namespace {

std::uint32_t rank_of(std::uint64_t item) { return static_cast<std::uint32_t>(item >> 32); }
std::uint32_t record_of(std::uint64_t item) { return static_cast<std::uint32_t>(item); }

template <typename T>
std::unique_ptr<T[]> make_array(std::size_t count) {
    return std::unique_ptr<T[]>(new (std::nothrow) T[count]());
}

// How many of the records counted so far lie before a place in the file (a Fenwick tree).
class RecordsBefore {
public:
    explicit RecordsBefore(std::size_t count)
        : size_(count), tree_(make_array<std::uint32_t>(count + 1)) {}
    bool made() const { return tree_ != nullptr; }
    void add(std::uint32_t record) {
        for (std::size_t k = record + 1; k <= size_; k += k & (~k + 1)) ++tree_[k];
    }
    std::uint32_t before(std::size_t place) const {
        std::uint32_t sum = 0;
        for (std::size_t k = place; k > 0; k -= k & (~k + 1)) sum += tree_[k];
        return sum;
    }

private:
    std::size_t size_;
    std::unique_ptr<std::uint32_t[]> tree_;
};

}  // namespace

bool exchange_sort_order(std::uint64_t* items, std::size_t count) {
    // By rank, then record number: each key's records together, in file order. Without equal
    // keys this is the order.
    std::sort(items, items + count);
    bool equal_keys = false;
    for (std::size_t k = 1; k < count && !equal_keys; ++k) {
        equal_keys = rank_of(items[k]) == rank_of(items[k - 1]);
    }
    if (!equal_keys) return true;

    // The keys from the smallest up; `smaller` counts the records of the keys done.
    RecordsBefore smaller(count);
    const auto next = make_array<std::uint32_t>(count);  // the links of one key's ring
    const auto members = make_array<std::uint64_t>(count);
    if (!smaller.made() || !next || !members) return false;
    for (std::size_t first = 0; first < count;) {
        std::size_t end = first + 1;
        while (end < count && rank_of(items[end]) == rank_of(items[first])) ++end;
        const std::size_t n = end - first;
        std::copy(items + first, items + end, members.get());
        // The key's records in the order the passes leave them, as a ring with a head, built
        // in file order one record at a time. Each record of a smaller key that lies between
        // the v-th and the (v + 1)-th record of this key (or behind the last) stands for one
        // pass that takes the first of those v records past the other v - 1: the head moves
        // on by one, and v such passes bring the ring back to where it was.
        std::uint32_t head = 0;
        std::uint32_t tail = 0;
        next[0] = 0;
        for (std::uint32_t v = 2; v <= n; ++v) {
            const std::uint32_t added = v - 1;
            next[tail] = added;
            next[added] = head;
            tail = added;
            const std::size_t from = record_of(members[added]);
            const std::size_t to = v < n ? record_of(members[v]) : count;
            for (std::uint32_t turns = (smaller.before(to) - smaller.before(from)) % v; turns > 0;
                 --turns) {
                tail = head;
                head = next[head];
            }
        }
        for (std::size_t k = 0; k < n; ++k, head = next[head]) items[first + k] = members[head];
        for (std::size_t k = 0; k < n; ++k) smaller.add(record_of(members[k]));
        first = end;
    }
    return true;
}
