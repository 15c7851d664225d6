// The order an exchange sort leaves records in: for i from 0 to n - 2, for j from i + 1 to
// n - 1, the records at i and j change places when the key at j is smaller than the key at i
// (the record at i is compared with each later one in turn, and a record taken to i is then
// the one compared). Equal keys are never exchanged, so records with equal keys end up in the
// order these exact steps give, which is not the order they had.
//
// That order is worked out without replaying the exchanges. A record only ever passes over
// records whose keys are not smaller than its own, so the records of one key end up in an order
// that depends on nothing but where the records of smaller keys lie among them. Pass after pass
// takes the smallest key left to the front; while records of smaller keys remain, each pass
// takes the first record of a key past the other records of that key that lie before the
// first record of a smaller key, and once none remain the records of the key are taken in the
// order they then stand in. The cost grows with the records and with how often the records of
// smaller keys fall between those of a larger one, never with the square of the records.
#pragma once

#include <cstddef>
#include <cstdint>

// `items` holds one item per record: its key's rank (equal keys, equal ranks; a smaller key, a
// smaller rank) in the upper 32 bits, its record number (0 to count - 1, its place in the
// file) in the lower ones. Rearranges them into the order the exchange sort gives. False, the
// items in an unspecified order, when the memory for the work cannot be had.
bool exchange_sort_order(std::uint64_t* items, std::size_t count);
