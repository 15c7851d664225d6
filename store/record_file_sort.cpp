// Sorting: the records are read into memory, the order the exchange sort gives is worked out
// there, and the records are written in that order as a copy that replaces the data file (as a
// pack does), so the file holds the old order or the new one whatever happens.
#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>

#include "store/exchange_order.h"
#include "store/record_file.h"

namespace {

template <typename T>
std::unique_ptr<T[]> make_array(std::size_t count) {
    return std::unique_ptr<T[]>(new (std::nothrow) T[count]);
}

}  // namespace

void RecordFile::make_key(const char* record, std::span<const std::int16_t> key_fields,
                          char* key) const {
    char* end = key;
    for (const std::int16_t field : key_fields) {
        const char* value = record + field_offset(field);
        const std::size_t length = value_length(value, field_widths[field]);
        std::memcpy(end, value, length);
        end += length;
    }
    *end = '\0';
}

std::int16_t RecordFile::sort(std::int16_t read_mode, std::int16_t key1, std::int16_t key2,
                              std::int16_t key3, std::int16_t order) {
    return writing([&] { return sort_file(read_mode, key1, key2, key3, order); });
}

std::int16_t RecordFile::sort_file(std::int16_t read_mode, std::int16_t key1, std::int16_t key2,
                                   std::int16_t key3, std::int16_t order) {
    if (file_size == data_start) return RF_ERROR;
    if (read_mode != RF_NO_READ && read_mode != RF_READ) return RF_ERROR;
    for (const std::int16_t key : {key1, key2, key3}) {
        if (key < 0 || key > field_count) return RF_ERROR;
    }
    if (key1 == 0 || (key2 == 0 && key3 != 0)) return RF_ERROR;
    if (order != RF_DESCENDING && order != RF_ASCENDING) return RF_ERROR;
    const std::array<std::int16_t, 3> all_keys{key1, key2, key3};
    const std::span<const std::int16_t> key_fields(all_keys.data(), key3 != 0   ? 3
                                                                    : key2 != 0 ? 2
                                                                                : 1);
    std::size_t key_width = 0;
    for (const std::int16_t field : key_fields) key_width += field_widths[field];
    if (key_width >= static_cast<std::size_t>(RF_TEXT_SIZE)) return RF_ERROR;  // must fit

    // The whole file, a cut-off tail included, and each record's key.
    const auto count = static_cast<std::size_t>(record_count());
    const auto span = static_cast<std::size_t>(record_span());
    const auto bytes = static_cast<std::size_t>(file_size);
    const std::size_t key_span = key_width + 1;
    const auto file = make_array<char>(bytes);
    const auto keys = make_array<char>(count * key_span);
    const auto by_key = make_array<std::uint32_t>(count);
    const auto items = make_array<std::uint64_t>(count);
    if (!file || !keys || !by_key || !items) return RF_ERROR;
    if (!seek(0, SEEK_SET)) return RF_ERROR;
    if (files->read(file.get(), bytes, data_file) != bytes) {
        seek(0, SEEK_SET);
        return RF_ERROR;
    }
    const auto key_of = [&](std::uint32_t record) {
        return std::string_view(&keys[record * key_span]);
    };
    for (std::size_t k = 0; k < count; ++k) {
        make_key(&file[k * span + 1], key_fields, &keys[k * key_span]);
        by_key[k] = static_cast<std::uint32_t>(k);
    }

    // A file already in order is left as it is: the exchange sort would exchange nothing. Any
    // other file has a record out of place, so the order is worked out and written.
    bool in_order = true;
    for (std::size_t k = 1; k < count && in_order; ++k) {
        const int compared = key_of(static_cast<std::uint32_t>(k - 1))
                                 .compare(key_of(static_cast<std::uint32_t>(k)));
        in_order = order == RF_ASCENDING ? compared <= 0 : compared >= 0;
    }
    if (!in_order) {
        // Ranks: equal keys share one, and a descending sort ranks the greatest key first.
        // string_view compares as unsigned bytes, a key that begins another being the smaller.
        std::sort(by_key.get(), by_key.get() + count,
                  [&](std::uint32_t a, std::uint32_t b) { return key_of(a) < key_of(b); });
        std::uint64_t rank = 0;
        for (std::size_t k = 0; k < count; ++k) {
            if (k > 0 && key_of(by_key[k]) != key_of(by_key[k - 1])) ++rank;
            const std::uint64_t ranked = order == RF_ASCENDING ? rank : count - 1 - rank;
            items[by_key[k]] = ranked << 32 | by_key[k];
        }
        // The copy's stream, which the handle goes on with, stands at byte 0.
        if (!exchange_sort_order(items.get(), count) ||
            write_sorted_copy(file.get(), items.get()) != RF_OK) {
            seek(0, SEEK_SET);
            return RF_ERROR;
        }
    } else if (!seek(0, SEEK_SET)) {
        return RF_ERROR;
    }
    if (read_mode == RF_READ) return next();
    set_positioned();
    return RF_OK;
}

std::int16_t RecordFile::write_sorted_copy(const char* file, const std::uint64_t* items) {
    if (begin_copy() != RF_OK) return RF_ERROR;
    const auto count = static_cast<std::size_t>(record_count());
    const auto span = static_cast<std::size_t>(record_span());
    for (std::size_t k = 0; k < count; ++k) {
        const char* record = &file[(items[k] & 0xffffffffu) * span];
        if (files->write(record, span, temp_file) != span) return abandon_copy();
    }
    const std::size_t tail = static_cast<std::size_t>(file_size) - count * span;
    if (tail > 0 && files->write(&file[count * span], tail, temp_file) != tail) {
        return abandon_copy();
    }
    return finish_copy(file_size);
}
