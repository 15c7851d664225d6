/*
 * Reads and writes whole object trees by recursion. The class ID picks the variant alternative,
 * `std::visit` picks that type's codec, and codecs with children call back into `ReadStoredObject`
 * or `WriteStoredObject` for each entry. `ReadStoredRecord` relies on a class ID set beforehand.
 * Writing takes child counts from the `children` vectors.
 */
#include "resfile/records/stored_object.h"

#include <type_traits>

#include "resfile/records/object_class.h"
#include "resfile/records/record_io.h"

namespace {

// Chooses the codec overload that takes a child callback; VT_LIST is covered because it uses
// WindowRecord.
template <typename T>
constexpr bool kHasChildren = std::is_same_v<T, WindowRecord> || std::is_same_v<T, TextRecord>;

}  // namespace

bool MakeRecordOfClass(int16_t classID, ObjectRecord& record) {
    using namespace object_class;
    switch (classID) {
        case kBorder:
            record = BorderRecord{};
            return true;
        case kButton:
            record = ButtonRecord{};
            return true;
        case kDate:
            record = DateRecord{};
            return true;
        case kIcon:
            record = IconRecord{};
            return true;
        case kInteger:
            record = IntegerRecord{};
            return true;
        case kPrompt:
            record = PromptRecord{};
            return true;
        case kString:
            record = StringRecord{};
            return true;
        case kText:
            record = TextRecord{};
            return true;
        case kTime:
            record = TimeRecord{};
            return true;
        case kTitle:
            record = TitleRecord{};
            return true;
        case kScrollBar:
            record = ScrollBarRecord{};
            return true;
        case kWindow:
        case kVtList:
            record = WindowRecord{};
            return true;
        default:
            return false;
    }
}

int ReadStoredObject(STORAGE_STREAM& stream, StoredObject& object) {
    if (records::ReadWord(stream, object.classID) != 0) return -1;
    return ReadStoredRecord(stream, object);
}

int ReadStoredRecord(STORAGE_STREAM& stream, StoredObject& object) {
    // Lets an object be reused without old children mixing with the new.
    object.children.clear();
    if (!MakeRecordOfClass(object.classID, object.record)) return -1;
    // The children read before a failure stay, as a loader keeps them.
    ChildEntryReader readChild = [&object](STORAGE_STREAM& s) {
        StoredObject child;
        int result = ReadStoredObject(s, child);
        // A child that fails is dropped with its own subtree; siblings already read remain.
        if (result == 0) object.children.push_back(std::move(child));
        return result;
    };
    return std::visit(
        [&](auto& record) -> int {
            using T = std::decay_t<decltype(record)>;
            if constexpr (kHasChildren<T>)
                return ReadRecord(stream, record, readChild);
            else
                return ReadRecord(stream, record);
        },
        object.record);
}

int WriteStoredObject(STORAGE_STREAM& stream, const StoredObject& object) {
    if (records::WriteWord(stream, object.classID) != 0) return -1;
    return WriteStoredRecord(stream, object);
}

int WriteStoredRecord(STORAGE_STREAM& stream, const StoredObject& object) {
    ObjectRecord expected;
    // Comparing alternatives refuses a ButtonRecord under the DATE ID, while WINDOW and VT_LIST
    // share one.
    if (!MakeRecordOfClass(object.classID, expected) || expected.index() != object.record.index())
        return -1;
    // The count is stored as a signed word, so 32767 children fit and 32768 would turn negative.
    if (object.children.size() > static_cast<size_t>(INT16_MAX)) return -1;
    const auto count = static_cast<int16_t>(object.children.size());
    ChildEntryWriter writeChild = [&object](STORAGE_STREAM& s, int index) {
        return WriteStoredObject(s, object.children[static_cast<size_t>(index)]);
    };
    return std::visit(
        [&](const auto& record) -> int {
            using T = std::decay_t<decltype(record)>;
            if constexpr (kHasChildren<T>) {
                // Works on a copy since `object` is const: a stale childCount of 5 with 2 children
                // is stored as 2.
                T counted = record;
                counted.childCount = count;
                return WriteRecord(stream, counted, writeChild);
            } else {
                // Children under a class that cannot store them are refused rather than silently
                // lost.
                return count == 0 ? WriteRecord(stream, record) : -1;
            }
        },
        object.record);
}

int ReadStoredWindow(STORAGE_STREAM& stream, StoredWindow& stored) {
    if (ReadRecord(stream, stored.ratios) != 0) return -1;
    // No class ID precedes this record in the data, so it is set here to select WindowRecord.
    stored.window.classID = object_class::kWindow;
    return ReadStoredRecord(stream, stored.window);
}

int WriteStoredWindow(STORAGE_STREAM& stream, const StoredWindow& stored) {
    // A VT_LIST would pass the record check too, but its ID is not stored and would read back as
    // WINDOW.
    if (stored.window.classID != object_class::kWindow) return -1;
    if (WriteRecord(stream, stored.ratios) != 0) return -1;
    return WriteStoredRecord(stream, stored.window);
}
