// A storage file damaged in each way the reader must survive: every case fails with an error
// number, reads nothing outside a buffer and ends.
#include <gtest/gtest.h>

#include <functional>

#include "resfile/little_endian.h"
#include "resfile/records/image_record.h"
#include "resfile/records/stored_object.h"
#include "resfile/ui_storage.h"
#include "storage_test_support.h"

namespace {

// Builds a small storage in memory, spoils one thing in it, and checks that opening, walking or
// reading it reports the failure or comes to an end. Some tests overwrite bytes of the file with
// Put16 and Put32 before Open, others change a storage that is already open through its inode
// records or directory entries. DamagedRecordTest leaves the storage whole and stores objects
// whose contents are malformed. Errors show in three places: the return value, storageError of the
// storage and streamError of the stream.
class DamagedStorageTest : public MemoryStorageTest {
protected:
    void SetUp() override {
        MakeStorage();
        // The image is two little-endian words, width 2 and height 2, then its 2 * 2 = 4 pixel
        // bytes, 8 bytes in all.
        PutObject("~UI_ICON~IMAGE", 22, {2, 0, 2, 0, 1, 2, 3, 4});
    }
    // The inode of the object IMAGE (the fifth inode handed out) and of UI_ICON.
    static constexpr uint32_t kImageInode = 4;
    // Inode numbers count from 0, which is the root. Both constants depend on the order in which
    // SetUp creates the objects, so an object added before these would shift them.
    static constexpr uint32_t kIconsInode = 3;
    // Gives the place in the file of a field of inode n. The tests use offset 0 for the 32-bit
    // size, 12 for the first of the 16-bit direct block numbers, and 60 for a word that is 0 in a
    // free inode.
    size_t InodeField(uint32_t n, size_t offset) { return InodeOffset(n) + offset; }
    // Returns the first error met: that of the storage, then that of the stream, then -1 for a
    // record that does not read. The storage is handed back through the parameter so that a test
    // can still look at its storageError after the stream is gone.
    int16_t OpenImage(std::unique_ptr<UI_STORAGE>& storage) {
        storage = Open();
        if (storage->storageError != 0) return storage->storageError;
        STORAGE_STREAM stream(*storage, "~UI_ICON~IMAGE", 22, STORAGE_READ);
        if (stream.streamError != 0) return stream.streamError;
        ImageRecord image;
        return ReadRecord(stream, image) == 0 ? 0 : -1;
    }
};

// Shows that the fixture itself reads, so that a failure in the tests below comes from their
// damage.
TEST_F(DamagedStorageTest, TheUndamagedFileReads) {
    std::unique_ptr<UI_STORAGE> storage;
    EXPECT_EQ(OpenImage(storage), 0);
}

// The result is -1 and not 22 because both opens succeed: the bad block number is met only when
// the record is read, and the error number is then left in the storage.
TEST_F(DamagedStorageTest, DataBlockPastTheEndOfTheFile) {
    Put16(InodeField(kImageInode, 12), 60000);
    std::unique_ptr<UI_STORAGE> storage;
    EXPECT_EQ(OpenImage(storage), -1);
    EXPECT_EQ(storage->storageError, 22);
}

TEST_F(DamagedStorageTest, InodeGroupPastTheEndOfTheFile) {
    Put16(88, 60000);  // group 0 (the root's)
    EXPECT_EQ(Open()->storageError, 22);
    EXPECT_EQ(files.Names(), std::vector<std::string>{"TEST.DAT"});
}

// The root is reached without the damaged word, so the open succeeds; only an inode as high as
// 1400 leads through it.
TEST_F(DamagedStorageTest, InodeIndexPastTheEndOfTheFile) {
    Put16(252, 65535);
    auto storage = Open();
    ASSERT_EQ(storage->storageError, 0);
    STORAGE_INODE inode;
    EXPECT_EQ(storage->AccessInode(1400, inode, 0), -1);
    EXPECT_EQ(storage->storageError, 22);
}

// The largest size is 4232448: 21 direct blocks, 128 through the index block and 128 * 128 through
// the double one make 16533 blocks of 256 bytes. The third damage is one byte more, the second is
// negative as a signed number.
TEST_F(DamagedStorageTest, RootThatIsNoDirectoryOrOfImpossibleSize) {
    for (auto damage :
         std::vector<std::function<void()>>{[&] { Put16(InodeField(0, 60), 1); },
                                            [&] { Put32(InodeField(0, 0), 0x80000000u); },
                                            [&] { Put32(InodeField(0, 0), 4232449); }}) {
        // Each damage needs a whole file, so the storage is built anew first. That is why the
        // damages are kept as functions: writes made earlier would be lost here.
        files = MemoryFileSystem();
        SetUp();
        damage();
        EXPECT_EQ(Open()->storageError, 22);
    }
}

TEST_F(DamagedStorageTest, ObjectOfImpossibleSizeIsNotOpened) {
    struct Case {
        uint32_t size;
        int16_t streamError;  // of the stream's open
    };
    const Case cases[] = {
        {0xFFFFFFF0u, 22},  // negative
        {4232449, 22},      // one byte more than an object can hold
        {4232448, 0},       // the largest object there can be
        {8, 0},
    };
    // Opening tests the size only against its bounds, not against the blocks present: 4232448 is
    // accepted although the object holds just 8 bytes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        files = MemoryFileSystem();
        SetUp();
        Put32(InodeField(kImageInode, 0), c.size);
        const std::unique_ptr<UI_STORAGE> storage = Open();
        ASSERT_EQ(storage->storageError, 0);
        STORAGE_STREAM stream(*storage, "~UI_ICON~IMAGE", 22, STORAGE_READ);
        EXPECT_EQ(stream.streamError, c.streamError);
    }
}

TEST_F(DamagedStorageTest, EntryNamingAFreeInode) {
    Put16(InodeField(kImageInode, 60), 0);
    std::unique_ptr<UI_STORAGE> storage;
    EXPECT_EQ(OpenImage(storage), 2);
}

TEST_F(DamagedStorageTest, EntryNamingAnInodeThatCannotExist) {
    auto storage = Open(STORAGE_WRITE);
    STORAGE_STREAM& root = *storage->currentDirectory;
    // Moving the position to the directory's size makes WriteEntry append and leaves the existing
    // entries as they are.
    root.position = root.InodeRecord()->inode.size;
    ASSERT_GT(root.WriteEntry(DIRECTORY_ENTRY{20000, 22, 0, 0, "FAR"}), 0);
    ASSERT_GT(root.WriteEntry(DIRECTORY_ENTRY{500, 22, 0, 0, "NEVER"}), 0);
    STORAGE_STREAM far(*storage, "~FAR", 22, STORAGE_READ);
    EXPECT_EQ(far.streamError, 22);
    STORAGE_STREAM never(*storage, "~NEVER", 22, STORAGE_READ);
    EXPECT_EQ(never.streamError, 22);
    EXPECT_EQ(storage->storageError, 0);  // moved into the streams
}

// A walk takes one step for each name in the path, so loops among the directories cannot prolong
// it. The seven names below go through inodes 3, 3, 3, 3, 0, 3 and 3.
TEST_F(DamagedStorageTest, DirectoryNamingItselfAndItsParentEndsEveryWalk) {
    auto storage = Open(STORAGE_WRITE);
    {
        DirectoryRef icons = storage->WalkPath("~UI_ICON", 0);
        icons->position = icons->InodeRecord()->inode.size;
        ASSERT_GT(icons->WriteEntry(DIRECTORY_ENTRY{kIconsInode, 0, 0, 0, "SELF"}), 0);
        ASSERT_GT(icons->WriteEntry(DIRECTORY_ENTRY{0, 0, 0, 0, "UP"}), 0);
    }
    EXPECT_EQ(storage->ChangeDirectory("~UI_ICON~SELF~SELF~SELF~UP~UI_ICON~SELF"), 0);
    EXPECT_EQ(storage->currentDirectory->InodeRecord()->inodeNumber, kIconsInode);
    STORAGE_STREAM image(*storage, "~UI_ICON~SELF~UP~UI_ICON~IMAGE", 22, STORAGE_READ);
    EXPECT_EQ(image.streamError, 0);
}

// Of the 40 blocks 21 are direct and 19 go through the index block. The claimed 200 blocks reach
// past the 21 + 128 = 149 that these can address, into the range of the double index, which here
// names the same index block.
TEST_F(DamagedStorageTest, IndexBlocksNamingThemselves) {
    std::vector<uint8_t> bytes(40 * 256, 9);
    PutObject("~UI_ICON~BIG", 22, bytes);  // direct blocks and an index block
    auto storage = Open();
    STORAGE_STREAM stream(*storage, "~UI_ICON~BIG", 22, STORAGE_READ);
    OPEN_INODE* record = stream.InodeRecord();
    uint16_t index = record->inode.indirectBlock;
    // An object small enough for direct blocks alone would have no index block, and the test would
    // then show nothing.
    ASSERT_NE(index, 0);
    record->inode.doubleIndirectBlock = index;  // in memory only: a read-only storage
    record->inode.size = 200 * 256;
    uint8_t piece[256];
    int total = 0;
    for (int got; (got = stream.Read(piece, sizeof piece)) > 0;) total += got;
    EXPECT_GE(total, 40 * 256);  // ends, having read what the blocks give
}

// The size is shortened in the open inode record, so the file's bytes stay as they were. A walk
// that needs the cut entry fails, and a search for an unknown name ends with 0.
TEST_F(DamagedStorageTest, DirectoryRunningShortInsideAnEntry) {
    auto storage = Open(STORAGE_WRITE);
    OPEN_INODE* root = storage->currentDirectory->InodeRecord();
    root->inode.size -= 3;  // cut the last entry
    EXPECT_EQ(storage->ChangeDirectory("~UI_ICON"), -1);
    EXPECT_EQ(storage->currentDirectory->FindEntry("NOTHERE"), 0);
}

TEST_F(DamagedStorageTest, DirectoryOfRepeatedBlocksEnds) {
    // Every direct block of the root names its first block: 21 copies of the same entries.
    for (int k = 0; k < 21; ++k) Put16(InodeField(0, 12 + 2 * k), Get16(InodeField(0, 12)));
    // The size has to cover all 21 blocks, or the copies would not be read. An unknown name is
    // then looked for in every copy before the walk fails.
    Put32(InodeField(0, 0), 21 * 256);
    auto storage = Open();
    ASSERT_EQ(storage->storageError, 0);
    EXPECT_EQ(storage->ChangeDirectory("~NOT_THERE"), -1);
    EXPECT_EQ(storage->ChangeDirectory("~UI_ICON"), 0);
}

// ---- Records ----

class DamagedRecordTest : public DamagedStorageTest {
protected:
    // Reads `bytes` stored as a window object.
    int ReadWindow(const std::vector<uint8_t>& bytes, StoredWindow& window) {
        // The object is stored before Open, and the storage is a member so that it outlives the
        // stream that reads from it.
        PutObject("~UIW_WINDOW~W", 1007, bytes);
        storage_ = Open();
        STORAGE_STREAM stream(*storage_, "~UIW_WINDOW~W", 1007, STORAGE_READ);
        return ReadStoredWindow(stream, window);
    }
    // Appends the low byte first, so -1 becomes FF FF and 1007 becomes EF 03.
    static void Word(std::vector<uint8_t>& b, int16_t v) {
        b.push_back(static_cast<uint8_t>(v & 0xFF));
        b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    }
    // Ratios and a base record with the given stringID length word and text.
    static std::vector<uint8_t> WindowStart(uint16_t idLength, const std::string& id) {
        // The length word is given apart from the text so that the two can disagree. With an empty
        // text the result has 42 bytes, 16 of them the ratios; the child count comes next and is
        // left to the caller.
        std::vector<uint8_t> b;
        for (int i = 0; i < 4; ++i) {
            Word(b, 1);
            Word(b, 0);
        }
        Word(b, 0);  // numberID
        Word(b, static_cast<int16_t>(idLength));
        b.insert(b.end(), id.begin(), id.end());
        for (int i = 0; i < 9; ++i) Word(b, 0);
        Word(b, 0);  // functionName1
        Word(b, 0);  // userFunctionName
        return b;
    }
    std::unique_ptr<UI_STORAGE> storage_;
};

// The count is a signed word, so FF FF must fail as -1 and not be taken for 65535 children.
TEST_F(DamagedRecordTest, NegativeChildCountFails) {
    std::vector<uint8_t> b = WindowStart(0, "");
    Word(b, -1);
    StoredWindow window;
    EXPECT_EQ(ReadWindow(b, window), -1);
}

TEST_F(DamagedRecordTest, ChildCountPastTheDataFails) {
    std::vector<uint8_t> b = WindowStart(0, "");
    Word(b, 30000);
    Word(b, 1);  // one BORDER child, then the data end
    StoredWindow window;
    EXPECT_EQ(ReadWindow(b, window), -1);
    EXPECT_EQ(window.window.children.size(), 1u);  // what was read stays
}

TEST_F(DamagedRecordTest, WindowsNestedTooDeepFail) {
    std::vector<uint8_t> b = WindowStart(0, "");
    std::vector<uint8_t> child = WindowStart(0, "");
    child.erase(child.begin(), child.begin() + 16);  // a child has no ratios
    // A window's children follow directly on its own start, so appending a count of 1, the class
    // 1007 and another start goes one level deeper. Each level adds 30 bytes.
    for (int depth = 0; depth < 40; ++depth) {
        Word(b, 1);
        Word(b, 1007);
        b.insert(b.end(), child.begin(), child.end());
    }
    StoredWindow window;
    EXPECT_EQ(ReadWindow(b, window), -1);
}

// The first child is of a known class and is kept; the record ends in failure at class 15000.
TEST_F(DamagedRecordTest, UnknownChildClassStopsTheRecord) {
    std::vector<uint8_t> b = WindowStart(0, "");
    Word(b, 2);
    Word(b, 1);
    Word(b, 15000);
    StoredWindow window;
    EXPECT_EQ(ReadWindow(b, window), -1);
    EXPECT_EQ(window.window.children.size(), 1u);
}

// The 40 bytes must be consumed even though the name is dropped. Otherwise the fields after it
// would be read from the text, as words of 0x7878.
TEST_F(DamagedRecordTest, NameOverItsMaximumIsSteppedOver) {
    std::vector<uint8_t> b = WindowStart(40, std::string(40, 'x'));  // stringID of 40 > 32
    Word(b, 0);                                                      // childCount
    Word(b, 0x10);                                                   // windowFlags
    Word(b, 0);                                                      // compareFunctionName
    StoredWindow window;
    ASSERT_EQ(ReadWindow(b, window), 0);
    const auto& record = std::get<WindowRecord>(window.window.record);
    EXPECT_EQ(record.base.stringID, "");
    EXPECT_EQ(record.windowFlags, 0x10);  // the rest of the record reads right
}

// The length word claims 30 bytes, but only 27 follow it: the 5 of "short" and 11 words.
TEST_F(DamagedRecordTest, TextLengthPastTheObjectFails) {
    std::vector<uint8_t> b = WindowStart(30, "short");
    StoredWindow window;
    EXPECT_EQ(ReadWindow(b, window), -1);
}

// The header claims 32767 * 32767 = 1073676289 pixels and 3 bytes follow. The capacity is checked
// as well as the size because a vector that was filled and then cleared would keep its memory.
TEST_F(DamagedRecordTest, ImageLargerThanItsObjectAllocatesNothing) {
    PutObject("~UI_BITMAP~HUGE", 21, {0xFF, 0x7F, 0xFF, 0x7F, 1, 2, 3});
    auto storage = Open();
    STORAGE_STREAM stream(*storage, "~UI_BITMAP~HUGE", 21, STORAGE_READ);
    ImageRecord image;
    EXPECT_EQ(ReadRecord(stream, image), -1);
    EXPECT_TRUE(image.pixels.empty());
    EXPECT_EQ(image.pixels.capacity(), 0u);
}

// The width word FF FF is -1, so with the height 1 the product is negative as well.
TEST_F(DamagedRecordTest, ImageOfNegativeWidthFails) {
    PutObject("~UI_BITMAP~NEG", 21, {0xFF, 0xFF, 1, 0, 5});
    auto storage = Open();
    STORAGE_STREAM stream(*storage, "~UI_BITMAP~NEG", 21, STORAGE_READ);
    ImageRecord image;
    EXPECT_EQ(ReadRecord(stream, image), -1);
}

}  // namespace
