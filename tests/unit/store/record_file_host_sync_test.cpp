// On the host's own files: every writing operation that reports RF_OK has synced what it wrote
// (the file's bytes, and the directory's names after a creation or a rename), so that a power
// cut right afterwards keeps it, and any redo note it brings back is whole and done already.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "store/record_file.h"
#include "store/redo_note.h"
#include "store_test_support.h"
#include "tests/support/host_sync_watch.h"

namespace {

std::string rec(char status, std::string_view name) { return small_record(status, name); }

TEST(RecordFileHostSync, WhatIsReportedSavedSurvivesAPowerCut) {
    struct Case {
        const char* what;
        std::optional<std::string> before;  // nullopt: no file
        std::int16_t (*run)(RecordFile&);
        std::string after;
    };
    const std::string ab = rec('c', "A") + rec('d', "B");
    const auto append = [](RecordFile& f) {
        f.put_field(1, "C");
        f.put_field(2, "t");
        return f.save(RF_APPEND);
    };
    const Case cases[] = {
        {"append", ab, append, ab + rec('c', "C")},
        {"append to a new file", std::nullopt, append, rec('c', "C")},
        {"rewrite", ab,
         [](RecordFile& f) {
             if (f.rewind(RF_READ) != RF_OK) return RF_ERROR;
             f.put_field(1, "X");
             return f.save(RF_REWRITE);
         },
         rec('c', "X") + rec('d', "B")},
        {"mark", ab,
         [](RecordFile& f) { return f.rewind(RF_READ) != RF_OK ? RF_ERROR : f.mark_deleted(); },
         rec('d', "A") + rec('d', "B")},
        {"recall", ab,
         [](RecordFile& f) { return f.skip(RF_READ, 2) != RF_OK ? RF_ERROR : f.recall(); },
         rec('c', "A") + rec('c', "B")},
        {"pack", ab, [](RecordFile& f) { return f.pack(RF_NO_READ); }, rec('c', "A")},
        {"sort", rec('c', "B") + rec('c', "A"),
         [](RecordFile& f) { return f.sort(RF_NO_READ, 1, 0, 0, RF_ASCENDING); },
         rec('c', "A") + rec('c', "B")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchCurrentDirectory dir;
        constexpr char kName[] = "records.dat";
        if (c.before) write_bytes(kName, *c.before);
        const support::HostSyncWatch watch(std::filesystem::current_path());
        RecordFile file;
        ASSERT_EQ(file.open(kName), RF_OK);
        ASSERT_EQ(file.define_fields(RF_NO_READ, 2, 4, 2), RF_OK);
        ASSERT_EQ(c.run(file), RF_OK);
        const std::optional<std::string> after = watch.after_power_cut(kName);
        EXPECT_EQ(after, c.after);
        // A rewrite's note may come back (its removal is not synced): whole, and with its
        // bytes in the file already, so that the next open leaves the file as it is.
        if (const auto note = watch.after_power_cut(std::string(kName) + REDO_NOTE_SUFFIX)) {
            const std::optional<RedoNote> whole = decode_redo_note(*note);
            ASSERT_TRUE(whole.has_value()) << testing::PrintToString(*note);
            EXPECT_EQ(after.value_or("").substr(whole->offset, whole->new_bytes.size()),
                      whole->new_bytes);
        }
        file.close();
    }
}

}  // namespace
