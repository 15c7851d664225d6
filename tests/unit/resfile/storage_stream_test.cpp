// Streams: opening by name, sharing one open-inode record, the block map through direct,
// indirect and double-indirect blocks, byte transfers at the edges and counted strings.
#include <gtest/gtest.h>

#include <numeric>

#include "resfile/little_endian.h"
#include "resfile/ui_storage.h"
#include "storage_test_support.h"

namespace {

// Follows streams from opening by name to reading, writing and replacing objects, and looks behind
// them at the inode and its blocks. A storage is made before each test but left closed, so objects
// can be put in place before the test opens it in the mode it needs. Streams on the same object
// share one open-inode record, which holds the size and block numbers, while each stream keeps its
// own position.
class StreamTest : public MemoryStorageTest {
protected:
    void SetUp() override { MakeStorage(); }
    static std::vector<uint8_t> Pattern(size_t n) {
        std::vector<uint8_t> bytes(n);
        // The first term alone repeats every 256 bytes, so all blocks would look the same. Adding
        // i / 256 shifts each block by one: byte 0 is 0 and byte 256 is 1792 + 1, which is 1 in
        // eight bits. Exchanged neighbouring blocks therefore show up in a comparison.
        for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 256);
        return bytes;
    }
    // Reads from the current position until Read gives 0 or -1, so a failure shows up as a short
    // result. Pieces of 1000 bytes do not line up with blocks, so reads cross block boundaries.
    static std::vector<uint8_t> ReadAll(STORAGE_STREAM& stream) {
        std::vector<uint8_t> bytes;
        uint8_t piece[1000];
        int got;
        while ((got = stream.Read(piece, sizeof piece)) > 0)
            bytes.insert(bytes.end(), piece, piece + got);
        return bytes;
    }
};

TEST_F(StreamTest, OpeningAnObjectGivesItsStoredClass) {
    PutObject("~UI_BITMAP~B", 21, {1, 2, 3});
    auto storage = Open();
    STORAGE_STREAM stream(*storage, "~UI_BITMAP~B", 1007, STORAGE_READ);
    ASSERT_EQ(stream.streamError, 0);
    EXPECT_EQ(stream.position, 0);
    EXPECT_EQ(stream.classID, 21);
    EXPECT_EQ(stream.objectName, "B");
}

TEST_F(StreamTest, MissingNameGivesNotFoundAndReleasesTheDirectoryStream) {
    auto storage = Open();
    STORAGE_STREAM stream(*storage, "~UI_BITMAP~NONE", 21, STORAGE_READ);
    EXPECT_EQ(stream.streamError, 2);
    EXPECT_EQ(std::count_if(storage->openInodes.begin(), storage->openInodes.end(),
                            [](const OPEN_INODE& r) { return r.useCount != 0; }),
              1);  // only the current directory
    uint8_t byte;
    EXPECT_EQ(stream.Read(&byte, 1), -1);  // every transfer on a failed stream
    EXPECT_EQ(stream.Write(&byte, 1), -1);
    // The limit leaves out the terminating zero, so with a limit of 0 one byte is room enough.
    EXPECT_EQ(stream.ReadString(reinterpret_cast<char*>(&byte), 0), -1);
}

TEST_F(StreamTest, NamesThatCannotBeOpenedAreRefused) {
    auto storage = Open(STORAGE_WRITE);
    // An empty path, an empty last component and a name of 32 characters. The 22 expected below is
    // an error number and has nothing to do with class 22. Opening stops at 31 characters,
    // although a directory entry can hold 63.
    for (const char* name : {"", "~UI_ICON~", "~UI_ICON~ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"}) {
        STORAGE_STREAM stream(*storage, name, 22, STORAGE_CREATE);
        EXPECT_EQ(stream.streamError, 22) << '"' << name << '"';
    }
    STORAGE_STREAM longest(*storage, "~UI_ICON~ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", 22,
                           STORAGE_CREATE);
    EXPECT_EQ(longest.streamError, 0);  // 31 characters
}

// The create flags have no effect here, so the missing name is reported as not found and not as a
// refused change.
TEST_F(StreamTest, CreateFlagsOnAReadOnlyStorageOnlyRead) {
    auto storage = Open(STORAGE_READ);
    STORAGE_STREAM stream(*storage, "~UI_ICON~NEW", 22, STORAGE_CREATE | STORAGE_CREATE_IF_MISSING);
    EXPECT_EQ(stream.streamError, 2);
}

TEST_F(StreamTest, TwoStreamsOnOneObjectShareTheRecordAndWriteItBackOnce) {
    PutObject("~UI_ICON~I", 22, {0, 0, 0, 0});
    auto storage = Open(STORAGE_WRITE);
    // With UI_ICON as the current directory, opening the bare name walks no other directory, whose
    // release could add to the write count.
    ASSERT_EQ(storage->ChangeDirectory("~UI_ICON"), 0);
    auto a = std::make_unique<STORAGE_STREAM>(*storage, "I", 22, STORAGE_WRITE);
    auto b = std::make_unique<STORAGE_STREAM>(*storage, "I", 22, STORAGE_READ);
    ASSERT_EQ(a->streamError, 0);
    ASSERT_EQ(b->streamError, 0);
    EXPECT_EQ(a->inodeSlot, b->inodeSlot);
    EXPECT_EQ(a->InodeRecord()->useCount, 2);
    const uint8_t text[6] = {'s', 'h', 'a', 'r', 'e', 'd'};
    ASSERT_EQ(a->Write(text, 6), 6);
    uint8_t back[6] = {};
    // The write made the object grow from 4 to 6 bytes; the second stream sees the new size
    // through the shared record and reads from its own position 0.
    EXPECT_EQ(b->Read(back, 6), 6);
    EXPECT_EQ(std::string(back, back + 6), "shared");
    int writes = files.writes;
    b.reset();
    EXPECT_EQ(files.writes, writes);  // not the last: the inode stays in the record
    a.reset();
    EXPECT_EQ(files.writes, writes + 1);  // written once, at the last close
}

TEST_F(StreamTest, ReadsStopAtTheEndOfTheObject) {
    PutObject("~UI_ICON~I", 22, Pattern(100));
    auto storage = Open();
    STORAGE_STREAM stream(*storage, "~UI_ICON~I", 22, STORAGE_READ);
    stream.position = 96;
    uint8_t bytes[10];
    EXPECT_EQ(stream.Read(bytes, 10), 4);
    EXPECT_EQ(stream.position, 100);
    EXPECT_EQ(stream.Read(bytes, 10), 0);
    EXPECT_EQ(stream.Read(bytes, 0), 0);
}

TEST_F(StreamTest, WriteAcrossABlockBoundaryFillsBothBlocks) {
    auto storage = Open(STORAGE_WRITE);
    STORAGE_STREAM stream(*storage, "~UI_ICON~I", 22, STORAGE_CREATE);
    // Starts beyond the end of the empty object. Of the ten bytes, six fill 250 to 255 of the
    // first block and four begin the second, giving a size of 260.
    stream.position = 250;
    std::vector<uint8_t> bytes = Pattern(10);
    ASSERT_EQ(stream.Write(bytes.data(), 10), 10);
    OPEN_INODE* record = stream.InodeRecord();
    EXPECT_EQ(record->inode.size, 260);
    uint8_t* first = storage->GetBlock(record->inode.directBlocks[0]);
    EXPECT_EQ(std::vector<uint8_t>(first + 250, first + 256),
              std::vector<uint8_t>(bytes.begin(), bytes.begin() + 6));
    storage->ReleaseBlock(first, false);
    uint8_t* second = storage->GetBlock(record->inode.directBlocks[1]);
    EXPECT_EQ(std::vector<uint8_t>(second, second + 4),
              std::vector<uint8_t>(bytes.begin() + 6, bytes.end()));
    storage->ReleaseBlock(second, false);
}

// The mode of the stream decides, even though the storage is writable. Since streamError stays 0,
// the stream can still be used for reading.
TEST_F(StreamTest, WriteOnAReadOnlyStreamIsRefusedWithoutAnError) {
    PutObject("~UI_ICON~I", 22, {1});
    auto storage = Open(STORAGE_WRITE);
    STORAGE_STREAM stream(*storage, "~UI_ICON~I", 22, STORAGE_READ);
    uint8_t byte = 9;
    EXPECT_EQ(stream.Write(&byte, 1), -1);
    EXPECT_EQ(stream.streamError, 0);
    EXPECT_EQ(stream.Read(&byte, 1), 1);
}

// Objects of a given number of blocks, and which index blocks they need.
struct SizeCase {
    int32_t bytes;
    bool indirect;
    bool doubleIndirect;
};

std::ostream& operator<<(std::ostream& out, const SizeCase& c) {
    return out << c.bytes << " bytes";
}

// StreamTest is already a fixture, so the parameter comes in through the interface class alone.
class ObjectSizeTest : public StreamTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ObjectSizeTest, IsWrittenAndReadBackThroughItsIndexBlocks) {
    std::vector<uint8_t> bytes = Pattern(static_cast<size_t>(GetParam().bytes));
    PutObject("~UI_ICON~BIG", 22, bytes);
    auto storage = Open();
    STORAGE_STREAM stream(*storage, "~UI_ICON~BIG", 22, STORAGE_READ);
    ASSERT_EQ(stream.streamError, 0);
    const STORAGE_INODE& inode = stream.InodeRecord()->inode;
    EXPECT_EQ(inode.size, GetParam().bytes);
    EXPECT_EQ(inode.indirectBlock != 0, GetParam().indirect);
    EXPECT_EQ(inode.doubleIndirectBlock != 0, GetParam().doubleIndirect);
    EXPECT_EQ(ReadAll(stream), bytes);
}

// An inode holds 21 direct block numbers and an index block 128 of two bytes each, so 149 blocks
// fit before the double-indirect block is needed. The sizes sit at and one byte past each limit.
// The last needs 301 blocks, 152 of them through the double-indirect block, which takes two index
// blocks below it.
INSTANTIATE_TEST_SUITE_P(Sizes, ObjectSizeTest,
                         ::testing::Values(SizeCase{21 * 256, false, false},     // 21 blocks
                                           SizeCase{21 * 256 + 1, true, false},  // byte 5,376
                                           SizeCase{149 * 256, true, false},     // 149 blocks
                                           SizeCase{149 * 256 + 1, true, true},  // byte 38,144
                                           SizeCase{300 * 256 + 17, true, true}));

TEST_F(StreamTest, LastBlockAnObjectCanHaveIsTheEnd) {
    auto storage = Open(STORAGE_WRITE);
    STORAGE_STREAM stream(*storage, "~UI_ICON~BIG", 22, STORAGE_CREATE);
    uint8_t byte = 1;
    // The block map ends after 21 + 128 + 128 * 128 = 16533 blocks, numbered from 0. The refused
    // write that follows must move neither the position nor the size.
    stream.position = 16532 * 256 + 255;  // last byte of block 16532
    EXPECT_EQ(stream.Write(&byte, 1), 1);
    EXPECT_EQ(stream.Write(&byte, 1), -1);  // block 16533
    EXPECT_EQ(stream.position, 16533 * 256);
    EXPECT_EQ(stream.InodeRecord()->inode.size, 16533 * 256);
    stream.position = 65536 * 256;  // would wrap a 16-bit block number back to block 0
    EXPECT_EQ(stream.Write(&byte, 1), -1);
}

TEST_F(StreamTest, CountedStringsAtTheirLimits) {
    auto storage = Open(STORAGE_WRITE);
    STORAGE_STREAM stream(*storage, "~UI_ICON~S", 22, STORAGE_CREATE);
    EXPECT_EQ(stream.WriteString(std::string(32, 'a')), 34);
    EXPECT_EQ(stream.WriteString(std::string(33, 'b')), 35);
    EXPECT_EQ(stream.WriteString(""), 2);  // none: only the length
    stream.position = 0;
    char buffer[33 + 1];
    EXPECT_EQ(stream.ReadString(buffer, 32), 34);
    EXPECT_EQ(std::string(buffer), std::string(32, 'a'));
    // A string that is too long is not cut. The position returns to its length word and the stream
    // stays usable, so the caller can read it again with more room.
    EXPECT_EQ(stream.ReadString(buffer, 32), -1);
    EXPECT_EQ(stream.position, 34);  // back at the length word
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(stream.streamError, 0);
    std::string text;
    EXPECT_EQ(stream.ReadNewString(text), 35);
    EXPECT_EQ(text, std::string(33, 'b'));
    text = "left over";
    EXPECT_EQ(stream.ReadNewString(text), 2);
    EXPECT_EQ(text, "");
    // An empty string gives 2 for its length word, so 0 is free to mean the end.
    EXPECT_EQ(stream.ReadNewString(text), 0);  // the end of the data
}

TEST_F(StreamTest, StringRunningPastTheObjectGivesWhatIsThere) {
    PutObject("~UI_ICON~S", 22, {200, 0, 'a', 'b', 'c'});
    auto storage = Open();
    STORAGE_STREAM stream(*storage, "~UI_ICON~S", 22, STORAGE_READ);
    std::string text;
    // The length word promises 200 characters but three follow. The result counts those three
    // alone, while a complete string also counts its length word.
    EXPECT_EQ(stream.ReadNewString(text), 3);
    EXPECT_EQ(text, "abc");
    stream.position = 0;
    char buffer[201];
    EXPECT_EQ(stream.ReadString(buffer, 200), 3);
    EXPECT_STREQ(buffer, "abc");  // terminated after what was read
}

TEST_F(StreamTest, CreateOnAnExistingNameReplacesTheObject) {
    // Thirty blocks are nine more than the direct ones, so replacing the object also has to deal
    // with an index block.
    PutObject("~UI_ICON~A", 22, Pattern(30 * 256));  // with an index block
    PutObject("~UI_ICON~B", 22, {1});
    auto storage = Open(STORAGE_WRITE);
    {
        STORAGE_STREAM stream(*storage, "~UI_ICON~A", 21, STORAGE_CREATE);
        ASSERT_EQ(stream.streamError, 0);
        EXPECT_EQ(stream.InodeRecord()->inode.size, 0);
        EXPECT_EQ(stream.classID, 21);
    }
    EXPECT_NE(storage->header->freeBlockList, 0);  // the old blocks were freed
    ASSERT_EQ(storage->ChangeDirectory("~UI_ICON"), 0);
    std::vector<std::string> names;
    for (const char* n = storage->FindFirstMatch("*"); n != nullptr; n = storage->FindNextMatch())
        names.push_back(n);
    // The old entry was removed and a new one appended, so A now comes after B.
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "B", "A"}));
}

TEST_F(StreamTest, CreateOfAnOpenObjectIsRefused) {
    PutObject("~UI_ICON~A", 22, {1});
    auto storage = Open(STORAGE_WRITE);
    STORAGE_STREAM open(*storage, "~UI_ICON~A", 22, STORAGE_READ);
    STORAGE_STREAM again(*storage, "~UI_ICON~A", 22, STORAGE_CREATE);
    EXPECT_EQ(again.streamError, 13);
}

TEST_F(StreamTest, CreateIfMissingStampsTheTimeOfTheOpenAndKeepsAnExistingObject) {
    auto storage = Open(STORAGE_WRITE);
    // Set after the storage was opened, so the stamp can only come from opening the stream.
    files.now = 4242;
    {
        STORAGE_STREAM stream(*storage, "~UI_ICON~N", 22, STORAGE_CREATE_IF_MISSING);
        ASSERT_EQ(stream.streamError, 0);
        EXPECT_EQ(stream.InodeRecord()->inode.createTime, 4242);
        EXPECT_EQ(stream.InodeRecord()->inode.modifyTime, 4242);
        uint8_t byte = 5;
        stream.Write(&byte, 1);
    }
    files.now = 5000;
    STORAGE_STREAM again(*storage, "~UI_ICON~N", 22, STORAGE_CREATE_IF_MISSING);
    EXPECT_EQ(again.InodeRecord()->inode.size, 1);
    EXPECT_EQ(again.InodeRecord()->inode.createTime, 4242);
}

TEST_F(StreamTest, StatsReportTheInodeAndTouchStampsIt) {
    PutObject("~UI_ICON~I", 22, Pattern(70));
    auto storage = Open(STORAGE_WRITE);
    STORAGE_STREAM stream(*storage, "~UI_ICON~I", 22, STORAGE_READ);
    const STORAGE_STATS* stats = stream.StreamStats();
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->size, 70);
    EXPECT_EQ(stats->linkCount, 1);
    files.now = 99;
    // Touch stamps the inode and the header at once, even on a stream opened for reading, whereas
    // a plain write leaves the header's time to the save.
    stream.Touch();
    EXPECT_EQ(stream.InodeRecord()->inode.modifyTime, 99);
    EXPECT_EQ(storage->header->modifyTime, 99);
    STORAGE_STREAM unbound;
    EXPECT_EQ(unbound.StreamStats(), nullptr);
}

}  // namespace
