// Every writing operation, cut by a power loss behind each of its write and sync points and
// restarted in each way a disk may come back: the file, as the next program that opens it
// meets it, holds the records as they were or as the operation left them (or, for a deletion,
// as its mark left them), never fewer and never a record half old, half new; and once the
// operation reported RF_OK, whatever comes back holds its result.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "store/record_file.h"
#include "store_test_support.h"
#include "tests/support/power_loss_disk.h"
#include "tests/support/power_loss_file_layer.h"

namespace {

using support::PowerLossDisk;
using Restart = PowerLossDisk::Restart;

constexpr char kName[] = "records.dat";

std::string rec(char status, std::string_view name) { return small_record(status, name); }

const char* restart_name(Restart how) {
    switch (how) {
        case Restart::synced_only:
            return "synced only";
        case Restart::torn_last_write:
            return "torn last write";
        case Restart::names_kept:
            return "names kept";
    }
    return "?";
}

// Opens kName with the small layout, or the settings layout; RF_ERROR when either fails.
std::int16_t open_small(RecordFile& file) {
    if (file.open(kName) != RF_OK) return RF_ERROR;
    return file.define_fields(RF_NO_READ, 2, 4, 2);
}

std::int16_t open_settings(RecordFile& file) {
    if (file.open(kName) != RF_OK) return RF_ERROR;
    return file.define_fields(RF_NO_READ, 4, 3, 2, 2, 3);
}

std::int16_t put_and(RecordFile& file, const char* name, std::int16_t mode, const char* tag = "t") {
    file.put_field(1, name);
    file.put_field(2, tag);
    return file.save(mode);
}

// Runs the steps in order while each gives RF_OK; the first other result.
template <typename... Steps>
std::int16_t in_order(Steps... steps) {
    std::int16_t result = RF_OK;
    ((result = result == RF_OK ? steps() : result), ...);
    return result;
}

struct Case {
    const char* what;
    std::optional<std::string> before;  // nullopt: no file
    // Everything the program does, from the open on.
    std::function<std::int16_t(RecordFile&)> run;
    // What the file may hold after a cut: its bytes before, a middle step, the result (last).
    std::vector<std::string> states;
    // Bytes a record takes on disk.
    long span = 7;
};

std::vector<Case> cases() {
    const std::string abc = rec('c', "A") + rec('c', "B") + rec('c', "C");
    const std::string settings = disk_record('c', {"5", "L", "4", "10"}, {3, 2, 2, 3});
    return {
        {"append",
         abc,
         [](RecordFile& f) {
             return in_order([&] { return open_small(f); },
                             [&] { return put_and(f, "D", RF_APPEND); });
         },
         {abc, abc + rec('c', "D")}},
        {"append to a missing file",
         std::nullopt,
         [](RecordFile& f) {
             return in_order([&] { return open_small(f); },
                             [&] { return put_and(f, "A", RF_APPEND); });
         },
         {"", rec('c', "A")}},
        {"append to an empty file",
         "",
         [](RecordFile& f) {
             return in_order([&] { return open_small(f); },
                             [&] { return put_and(f, "A", RF_APPEND); });
         },
         {"", rec('c', "A")}},
        // Both fields change, at the record's start and its end: a write torn in two halves
        // would leave one of them old.
        {"rewrite",
         abc,
         [](RecordFile& f) {
             return in_order([&] { return open_small(f); }, [&] { return f.skip(RF_READ, 2); },
                             [&] { return put_and(f, "X", RF_REWRITE, "u"); });
         },
         {abc, rec('c', "A") + small_record('c', "X", "u") + rec('c', "C")}},
        {"mark",
         abc,
         [](RecordFile& f) {
             return in_order([&] { return open_small(f); }, [&] { return f.skip(RF_READ, 2); },
                             [&] { return f.mark_deleted(); });
         },
         {abc, rec('c', "A") + rec('d', "B") + rec('c', "C")}},
        {"recall",
         rec('d', "A") + rec('c', "B"),
         [](RecordFile& f) {
             return in_order([&] { return open_small(f); }, [&] { return f.rewind(RF_READ); },
                             [&] { return f.recall(); });
         },
         {rec('d', "A") + rec('c', "B"), rec('c', "A") + rec('c', "B")}},
        {"pack",
         rec('c', "A") + rec('d', "B") + rec('c', "C"),
         [](RecordFile& f) {
             return in_order([&] { return open_small(f); }, [&] { return f.pack(RF_NO_READ); });
         },
         {rec('c', "A") + rec('d', "B") + rec('c', "C"), rec('c', "A") + rec('c', "C")}},
        {"delete: mark, then pack",
         abc,
         [](RecordFile& f) {
             return in_order([&] { return open_small(f); }, [&] { return f.skip(RF_READ, 2); },
                             [&] { return f.mark_deleted(); }, [&] { return f.pack(RF_NO_READ); });
         },
         {abc, rec('c', "A") + rec('d', "B") + rec('c', "C"), rec('c', "A") + rec('c', "C")}},
        {"sort",
         rec('c', "C") + rec('c', "A") + rec('c', "B"),
         [](RecordFile& f) {
             return in_order([&] { return open_small(f); },
                             [&] { return f.sort(RF_NO_READ, 1, 0, 0, RF_ASCENDING); });
         },
         {rec('c', "C") + rec('c', "A") + rec('c', "B"), abc}},
        // Many records changed at once: one copy, so all of the changes or none.
        {"rewrite records",
         abc,
         [](RecordFile& f) {
             return in_order([&] { return open_small(f); },
                             [&] {
                                 return f.rewrite_records([&](std::int32_t record, char) {
                                     if (record == 2) return RecordFile::RC_DROP;
                                     if (record == 0) return RecordFile::RC_KEEP;
                                     f.put_field(2, "u");
                                     return RecordFile::RC_CHANGED;
                                 });
                             });
         },
         {abc, rec('c', "A") + small_record('c', "B", "u")}},
        {"settings rewrite",
         settings,
         [](RecordFile& f) {
             if (open_settings(f) != RF_OK || f.next() != RF_OK) return RF_ERROR;
             f.put_field(2, "I");
             f.put_field(4, "25");
             return f.save(RF_REWRITE);
         },
         {settings, disk_record('c', {"5", "I", "4", "25"}, {3, 2, 2, 3})},
         11},
    };
}

// The file after the restart, as the next program that opens it meets it; "" for none.
std::string after_restart(const Case& c, long cut, Restart how, std::int16_t& result) {
    PowerLossDisk disk;
    if (c.before) disk.put(kName, *c.before);
    {
        support::PowerLossFileLayer layer(disk);
        RecordFile file(layer);
        disk.cut_after(cut);
        result = c.run(file);
        file.close();
    }
    disk.restart(how);
    {
        support::PowerLossFileLayer layer(disk);
        RecordFile file(layer);
        EXPECT_EQ(file.open(kName), RF_OK);
        file.close();
    }
    // The open has finished or dropped any redo note an in-place write left.
    EXPECT_EQ(disk.contents(std::string(kName) + ".redo"), std::nullopt);
    return disk.contents(kName).value_or("");
}

bool is_one_of(const std::string& bytes, const Case& c, bool torn) {
    for (const std::string& state : c.states) {
        if (bytes == state) return true;
        // A torn append: the records are the state's; a cut-off tail is no record.
        if (torn && bytes.size() > state.size() &&
            bytes.size() < state.size() + static_cast<std::size_t>(c.span) &&
            bytes.compare(0, state.size(), state) == 0) {
            return true;
        }
    }
    return false;
}

TEST(RecordFilePowerLoss, TheFileHoldsTheOldOrTheNewRecordsAndWhatWasSaved) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        // Uncut, to learn how many points the operation passes.
        PowerLossDisk disk;
        if (c.before) disk.put(kName, *c.before);
        {
            support::PowerLossFileLayer layer(disk);
            RecordFile file(layer);
            ASSERT_EQ(c.run(file), RF_OK);
            file.close();
        }
        const long points = disk.points();
        ASSERT_EQ(disk.contents(kName).value_or(""), c.states.back());
        for (long cut = 0; cut <= points; ++cut) {
            for (const Restart how : PowerLossDisk::kRestarts) {
                SCOPED_TRACE(testing::Message() << "cut behind point " << cut << " of " << points
                                                << ", " << restart_name(how));
                std::int16_t result = RF_ERROR;
                const std::string bytes = after_restart(c, cut, how, result);
                EXPECT_TRUE(is_one_of(bytes, c, how == Restart::torn_last_write))
                    << testing::PrintToString(bytes);
                if (result == RF_OK) {
                    EXPECT_EQ(bytes, c.states.back()) << "reported saved, then lost";
                }
            }
        }
    }
}

}  // namespace
