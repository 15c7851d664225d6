// The codecs of the stored window object records: the bytes of each class, the child entries
// left to the caller, and round trips of every class.
#include <gtest/gtest.h>

#include "resfile/records/image_record.h"
#include "resfile/records/object_class.h"
#include "resfile/records/record_io.h"
#include "resfile/records/stored_object.h"
#include "resfile/ui_storage.h"
#include "storage_test_support.h"

namespace {

// Gives each test an empty window object open for writing in a writable storage. A test writes
// records to the stream, moves it back to the start, and then compares the raw bytes or reads the
// records again.
class RecordsTest : public MemoryStorageTest {
protected:
    void SetUp() override {
        MakeStorage();
        storage = Open(STORAGE_WRITE);
        stream = std::make_unique<STORAGE_STREAM>(*storage, "~UIW_WINDOW~R", 1007, STORAGE_CREATE);
        ASSERT_EQ(stream->streamError, 0);
    }
    void TearDown() override {
        // The stream was built on the storage, so it has to go first.
        stream.reset();
        storage.reset();
    }
    // The bytes written so far, and the stream moved back to their start.
    std::vector<uint8_t> Written() {
        // The inode's size is the number of bytes written, wherever the position stands. Read
        // takes a 16-bit count, so this helper suits objects under 64 KB.
        int32_t size = stream->InodeRecord()->inode.size;
        std::vector<uint8_t> bytes(static_cast<size_t>(size));
        stream->position = 0;
        EXPECT_EQ(stream->Read(bytes.data(), static_cast<uint16_t>(size)), size);
        // Leaves the stream ready for reading back. A write made after this call would start over
        // the old bytes.
        stream->position = 0;
        return bytes;
    }
    // The fields hold different values, so two fields exchanged in the codec show up in the bytes.
    // The record takes 31 bytes: 2 for numberID, 4 for "ID" with its length, 18 for nine words, 3
    // and 4 for the two names.
    static BaseObjectRecord Base() {
        BaseObjectRecord b;
        b.numberID = 0x0102;
        b.stringID = "ID";
        b.objectFlags = 0x0304;
        b.objectFlags2 = -2;
        b.left = 1;
        b.top = 2;
        b.right = 3;
        b.bottom = 4;
        b.helpContext = 5;
        b.extraWord1 = 6;
        b.extraWord2 = 7;
        b.functionName1 = "f";
        b.userFunctionName = "uf";
        return b;
    }

    std::unique_ptr<UI_STORAGE> storage;
    std::unique_ptr<STORAGE_STREAM> stream;
};

TEST_F(RecordsTest, BaseRecordBytesInOrder) {
    ASSERT_EQ(WriteRecord(*stream, Base()), 0);
    // Words are low byte first: 0102h is 2, 1 and -2 is FE, FF. A string is a length word and its
    // letters, with no terminator.
    const std::vector<uint8_t> expected = {2, 1, 2, 0, 'I', 'D', 4, 3,   0xFE, 0xFF, 1,
                                           0, 2, 0, 3, 0,   4,   0, 5,   0,    6,    0,
                                           7, 0, 1, 0, 'f', 2,   0, 'u', 'f'};
    EXPECT_EQ(Written(), expected);
    BaseObjectRecord back;
    ASSERT_EQ(ReadRecord(*stream, back), 0);
    EXPECT_EQ(back, Base());
}

TEST_F(RecordsTest, BorderTakesOnlyItsClassAndTitleOneString) {
    StoredObject border{object_class::kBorder, BorderRecord{}, {}};
    StoredObject title{object_class::kTitle, TitleRecord{"Hi"}, {}};
    ASSERT_EQ(WriteStoredObject(*stream, border), 0);
    ASSERT_EQ(WriteStoredObject(*stream, title), 0);
    // 1, 0 is the whole border: its class word with no record behind it. The title follows
    // directly as class 17, length 2 and the letters.
    EXPECT_EQ(Written(), (std::vector<uint8_t>{1, 0, 17, 0, 2, 0, 'H', 'i'}));
}

TEST_F(RecordsTest, ButtonRecordBytes) {
    ButtonRecord button;
    button.base = Base();
    button.buttonFlags = 0x41;
    button.value = 3;
    button.storedWord = 9;
    button.text = "&OK";
    button.bitmapName = "bm";
    ASSERT_EQ(WriteRecord(*stream, button), 0);
    std::vector<uint8_t> bytes = Written();
    const std::vector<uint8_t> tail = {0x41, 0, 3, 0, 9, 0, 3, 0, '&', 'O', 'K', 2, 0, 'b', 'm'};
    // 31 bytes of base record, checked in the test above, come before the button's own fields.
    ASSERT_EQ(bytes.size(), 31 + tail.size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 31, bytes.end()), tail);
}

TEST_F(RecordsTest, WindowChildrenAreTheCallersBetweenHeadAndTail) {
    WindowRecord window;
    window.base.stringID = "W";
    window.childCount = 2;
    window.windowFlags = 0x10;
    window.compareFunctionName = "cmp";
    int written = 0;
    // The codec calls the function childCount times, after writing the count and before the tail,
    // and does not look at what it writes. Here a child is a single word, 100 plus its index.
    ASSERT_EQ(WriteRecord(*stream, window,
                          [&](STORAGE_STREAM& s, int index) {
                              ++written;
                              return records::WriteWord(s, static_cast<int16_t>(100 + index));
                          }),
              0);
    EXPECT_EQ(written, 2);
    stream->position = 0;
    WindowRecord back;
    std::vector<int16_t> children;
    // The reader's function must consume exactly what the writer's produced, or the tail would be
    // read from the wrong place.
    ASSERT_EQ(ReadRecord(*stream, back,
                         [&](STORAGE_STREAM& s) {
                             int16_t id = 0;
                             if (records::ReadWord(s, id) != 0) return -1;
                             children.push_back(id);
                             return 0;
                         }),
              0);
    EXPECT_EQ(children, (std::vector<int16_t>{100, 101}));
    EXPECT_EQ(back, window);
    // Nothing left over shows that the tail was read to its end.
    EXPECT_EQ(stream->Remaining(), 0);
}

TEST_F(RecordsTest, ChildReaderThatFailsStopsTheRecordBeforeItsTail) {
    WindowRecord window;
    window.childCount = 3;
    ASSERT_EQ(WriteRecord(*stream, window,
                          [](STORAGE_STREAM& s, int) { return records::WriteWord(s, 1); }),
              0);
    stream->position = 0;
    int calls = 0;
    WindowRecord back;
    // The second of three children fails: the third call is not made and the record returns -1.
    EXPECT_EQ(ReadRecord(*stream, back, [&](STORAGE_STREAM&) { return ++calls == 2 ? -1 : 0; }),
              -1);
    EXPECT_EQ(calls, 2);
}

TEST_F(RecordsTest, TextsOverTheirMaximumAreNotWritten) {
    StringRecord field;
    // The limit travels with the field: "four" has 4 letters against a maxLength of 3. The base
    // record's stringID has a fixed limit of 32, which 33 letters exceed.
    field.maxLength = 3;
    field.text = "four";
    EXPECT_EQ(WriteRecord(*stream, field), -1);
    BaseObjectRecord base;
    base.stringID = std::string(33, 'x');
    EXPECT_EQ(WriteRecord(*stream, base), -1);
    // The class number and the type held in the record must agree, or the reader would later
    // decode the bytes as another class.
    StoredObject wrong{object_class::kButton, TitleRecord{}, {}};  // record of another class
    EXPECT_EQ(WriteStoredObject(*stream, wrong), -1);
    // A button has no place for child entries, so writing it must fail rather than drop the child.
    StoredObject childOfButton{object_class::kButton,
                               ButtonRecord{},
                               {StoredObject{1, BorderRecord{}, {}}}};
    EXPECT_EQ(WriteStoredRecord(*stream, childOfButton), -1);
}

TEST_F(RecordsTest, StringTextIsReadUpToMaxLength) {
    StringRecord field;
    // Text of exactly maxLength is still allowed; the limit is inclusive.
    field.maxLength = 5;
    field.text = "12345";
    ASSERT_EQ(WriteRecord(*stream, field), 0);
    stream->position = 0;
    StringRecord back;
    ASSERT_EQ(ReadRecord(*stream, back), 0);
    EXPECT_EQ(back, field);
}

// One object of each class, with every field set, through a whole window and back.
StoredObject EveryClass() {
    auto base = [](const char* id) {
        BaseObjectRecord b;
        b.stringID = id;
        b.numberID = 1;
        b.objectFlags = 0x40;
        b.right = 10;
        b.userFunctionName = "fn";
        return b;
    };
    // Shared by the date, integer and time records, which contain a whole string record, and used
    // as the string child itself.
    StringRecord s{base("S"), 0x8, 12, "text"};
    std::vector<StoredObject> children = {
        {object_class::kBorder, BorderRecord{}, {}},
        {object_class::kTitle, TitleRecord{"Title"}, {}},
        {object_class::kButton, ButtonRecord{base("B"), 0x41, 2, 3, "&Go", "bitmap"}, {}},
        {object_class::kDate, DateRecord{s, 0x40, "range"}, {}},
        {object_class::kIcon, IconRecord{base("I"), 1, "title", "logo.icn"}, {}},
        {object_class::kInteger, IntegerRecord{s, 2, "1..60"}, {}},
        {object_class::kPrompt, PromptRecord{base("P"), "&Name:"}, {}},
        {object_class::kString, s, {}},
        {object_class::kText,
         TextRecord{base("T"), 20, "words", 1, 7},
         {{object_class::kScrollBar, ScrollBarRecord{base("SB"), 4, {1, 2, 3}}, {}}}},
        {object_class::kTime, TimeRecord{s, 3, ""}, {}},
        {object_class::kVtList,
         WindowRecord{base("L"), 1, 0, ""},
         {{object_class::kButton, ButtonRecord{base("ITEM"), 0x51, 0, 0, "item", ""}, {}}}},
    };
    // The count is taken from the list, so adding a child above keeps the two in step. The text
    // and list children show nesting: they hold a scroll bar and a button of their own.
    WindowRecord window{base("WIN"), static_cast<int16_t>(children.size()), 0x200, "compare"};
    return StoredObject{object_class::kWindow, window, children};
}

TEST_F(RecordsTest, WindowOfEveryClassComesBackFieldForField) {
    StoredWindow window{WindowRatios{1, 4, 1, 8}, EveryClass()};
    ASSERT_EQ(WriteStoredWindow(*stream, window), 0);
    stream->position = 0;
    StoredWindow back;
    ASSERT_EQ(ReadStoredWindow(*stream, back), 0);
    // The comparison goes down through the nested children. A reader and a writer wrong in the
    // same way would still agree here, which is why the byte tests above are needed.
    EXPECT_EQ(back, window);
    EXPECT_EQ(stream->Remaining(), 0);
}

TEST_F(RecordsTest, ImageRoundTrip) {
    // Width 3 and height 2 call for 6 pixels, stored after the two words.
    ImageRecord image{3, 2, {1, 2, 3, 4, 5, 6}};
    ASSERT_EQ(WriteRecord(*stream, image), 0);
    EXPECT_EQ(Written(), (std::vector<uint8_t>{3, 0, 2, 0, 1, 2, 3, 4, 5, 6}));
    ImageRecord back;
    ASSERT_EQ(ReadRecord(*stream, back), 0);
    EXPECT_EQ(back, image);
    // 3 by 3 needs 9 pixels and one is given, so the record is refused.
    ImageRecord wrong{3, 3, {1}};
    EXPECT_EQ(WriteRecord(*stream, wrong), -1);
}

TEST(ObjectClassTest, NamesAndIDsMatch) {
    for (int16_t id :
         std::initializer_list<int16_t>{1, 2, 3, 5, 6, 11, 13, 15, 16, 17, 1005, 1007, 1010})
        EXPECT_EQ(object_class::FromName(object_class::Name(id)), id) << id;
    // 21 is the number the bitmap objects are stored under, not a window object class, so it has
    // no name. An unknown name gives -1.
    EXPECT_EQ(object_class::Name(21), "");
    EXPECT_EQ(object_class::FromName("button"), -1);
}

}  // namespace
