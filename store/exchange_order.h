// The order an exchange sort leaves records in: for i from 0 to n - 2, for j from i + 1 to
// n - 1, the records at i and j change places when the key at j is smaller than the key at i
// (the record at i is compared with each later one in turn, and a record taken to i is then
// the one compared). Equal keys are never exchanged, so records with equal keys end up in the
// order these exact steps give, which is not the order they had.
#pragma once

#include <cstddef>
#include <cstdint>

// `items` holds one item per record: its key's rank (equal keys, equal ranks; a smaller key, a
// smaller rank) in the upper 32 bits, its record number in the lower ones. Rearranges them into
// the order the exchange sort gives.
void exchange_sort_order(std::uint64_t* items, std::size_t count);
