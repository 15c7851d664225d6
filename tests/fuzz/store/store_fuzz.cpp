// libFuzzer target of the record file engine: the input is an entry file (given as raw bytes,
// or as records built from short field values) and a sequence of operations on it. Every
// operation must keep to its buffers and answer one of its results. Runs in the current
// directory, which must be a scratch directory: it writes the entry file and packs there.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "store/data_files.h"
#include "store/record_file.h"

namespace {

// Splits one run of fuzz bytes into a starting file and a series of calls on it. Input is a cursor
// that the helpers share: entry_file_bytes takes the front, the entry point writes that to disk
// and opens it, and run_operation spends the rest, one byte for the choice of call and more for
// its arguments. An answer outside the expected set ends in check, whose trap the fuzzer reports
// as a crash.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    // Past the end this gives 0 instead of failing, so an operation that runs out of bytes halfway
    // through its arguments still goes ahead.
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::int16_t small(int modulo) { return static_cast<std::int16_t>(byte() % modulo); }
    // May return fewer bytes than asked for, and keeps NUL bytes inside the text.
    std::string text(std::size_t length) {
        std::string bytes;
        while (bytes.size() < length && !empty()) bytes += static_cast<char>(byte());
        return bytes;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

std::string entry_file_bytes(Input& in) {
    // An odd first byte takes the file as raw bytes, an even one builds it record by record.
    if (in.byte() & 1) {
        const std::size_t length = (in.byte() | (in.byte() << 8)) % 4096;
        return in.text(length);
    }
    std::string bytes;
    const int records = in.small(8);
    for (int r = 0; r < records; ++r) {
        const std::uint8_t status = in.byte();
        // 0 to 159 gives an active record and 160 to 239 a deleted one; 240 to 255 is stored as it
        // is and makes a damaged record.
        bytes += status < 160   ? RECORD_ACTIVE
                 : status < 240 ? RECORD_DELETED
                                : static_cast<char>(status);
        for (std::size_t field = 1; field <= MenuEntryRecord::FIELD_COUNT; ++field) {
            const std::size_t width = MenuEntryRecord::WIDTHS[field];
            // The remainder can equal the width, so a value may fill its field and leave no
            // terminator.
            std::string value = in.text(in.byte() % (width + 1));
            // Padding to the full width keeps the fields that follow at their offsets.
            value.resize(width, '\0');
            bytes += value;
        }
    }
    return bytes + in.text(in.small(8));  // sometimes a cut-off tail
}

void check(bool holds) {
    // Unlike assert, the trap stays in builds that define NDEBUG.
    if (!holds) __builtin_trap();
}

void check_result(std::int16_t result) { check(result == RF_OK || result == RF_ERROR); }

// A mode argument: mostly valid, sometimes not.
std::int16_t mode(Input& in) { return static_cast<std::int16_t>(in.small(5) - 1); }

void run_operation(RecordFile& file, Input& in) {
    switch (in.small(16)) {
        case 0:
            check_result(file.next());
            break;
        case 1:
            check_result(file.previous());
            break;
        case 2:
            check_result(file.rewind(mode(in)));
            break;
        case 3:
            // The signed cast makes skips go both ways: byte 200 becomes -56.
            check_result(file.skip(mode(in), static_cast<std::int8_t>(in.byte())));
            break;
        case 4:
            check_result(file.last(mode(in)));
            break;
        case 5:
            check_result(file.save(mode(in)));
            break;
        case 6:
            check_result(file.mark_deleted());
            break;
        case 7:
            check_result(file.recall());
            break;
        case 8:
            check_result(file.pack(mode(in)));
            break;
        case 9: {
            const std::int16_t read_mode = mode(in);
            // Gives -1 to 9, so numbers on both sides of the valid 1 to 8 are tried.
            const auto field = static_cast<std::int16_t>(in.small(11) - 1);
            const std::string key = in.text(in.small(40));
            const std::int16_t result =
                file.find(read_mode, field, key.c_str(), mode(in), mode(in));
            // Only find may also answer RF_NOT_EXACT, so check_result would be too strict here.
            check(result == RF_OK || result == RF_NOT_EXACT || result == RF_ERROR);
            break;
        }
        case 10: {
            const std::int16_t read_mode = mode(in);
            const auto key1 = static_cast<std::int16_t>(in.small(11) - 1);
            const auto key2 = static_cast<std::int16_t>(in.small(11) - 1);
            const auto key3 = static_cast<std::int16_t>(in.small(11) - 1);
            check_result(file.sort(read_mode, key1, key2, key3, mode(in)));
            break;
        }
        case 11: {
            const auto field = static_cast<std::int16_t>(in.small(11) - 1);
            std::string text = in.text(in.small(100));
            check_result(file.put_field(field, text.data()));
            break;
        }
        case 12: {
            std::array<char, 256> dest{};
            check_result(file.get_field(static_cast<std::int16_t>(in.small(11) - 1), dest.data()));
            break;
        }
        case 13: {
            const std::int16_t at_end = file.at_end();
            check(at_end == 0 || at_end == 1);
            check(file.record_count() >= 0);
            check_result(file.is_empty());
            check(file.state() >= RS_LOADED_ACTIVE && file.state() <= RS_POSITIONED);
            break;
        }
        case 14: {
            const auto field = static_cast<std::int16_t>(in.small(11) - 1);
            // Also has to hold for field numbers out of range; equality is allowed because a value
            // can be as wide as its field.
            check(field_text(file, field).size() <= file.field_width(field));
            check(field_number(file, field) >= 0);
            break;
        }
        default:  // closed and opened again
            check_result(file.close());
            // When the file does not open again, the loop carries on with the same handle, so
            // later operations meet it in that state.
            if (file.open(ENTRY_FILE_NAME) == RF_OK) define_entry_fields(file, mode(in));
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    const std::string bytes = entry_file_bytes(in);
    std::FILE* out = std::fopen(ENTRY_FILE_NAME, "wb");
    if (out == nullptr) return 0;
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    // Closing flushes the bytes to the file before the engine opens it.
    std::fclose(out);

    RecordFile file;
    if (file.open(ENTRY_FILE_NAME) != RF_OK) return 0;
    define_entry_fields(file, mode(in));
    // Stopping on empty input matters: byte() would go on giving 0, which is next() every time.
    // The cap of 64 bounds the time one input takes.
    for (int k = 0; k < 64 && !in.empty(); ++k) run_operation(file, in);
    file.close();
    return 0;
}
