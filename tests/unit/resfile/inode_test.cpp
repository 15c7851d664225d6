// Inodes: the free-inode list, inode groups through the header, the index and the
// second-level index, and the open-inode table.
#include <gtest/gtest.h>

#include "resfile/ui_storage.h"
#include "storage_test_support.h"

namespace {

class InodeTest : public MemoryStorageTest {
protected:
    // The storage is built in a working copy, so tests measure the file called tempName. EXPECT is
    // used because gtest's ASSERT macros need a function returning void.
    std::unique_ptr<UI_STORAGE> NewWritable() {
        auto storage = Open(STORAGE_CREATE | STORAGE_WRITE);
        EXPECT_EQ(storage->storageError, 0);
        return storage;
    }
};

TEST_F(InodeTest, InodesAreHandedOutInOrderAndGroupOneComesWithInodeSixteen) {
    auto storage = NewWritable();  // the root took inode 0
    for (uint32_t n = 1; n < 16; ++n) EXPECT_EQ(storage->AllocateInode(), n);
    // The file's length before the new group is also where the group will start, which gives its
    // block number below.
    int64_t before = static_cast<int64_t>(files.File(storage->tempName).size());
    EXPECT_EQ(storage->AllocateInode(), 16u);
    // A group is 16 inodes of 64 bytes, 1024 bytes or four blocks, added at the end of the file.
    EXPECT_EQ(static_cast<int64_t>(files.File(storage->tempName).size()), before + 1024);
    EXPECT_EQ(storage->header->inodeGroupBlocks[1], before / 256);
    EXPECT_EQ(FreeInodeHead(*storage->header), 17u);
}

// Where the group of an inode is found, by its first inode.
struct GroupCase {
    uint32_t inode;
    const char* where;  // "header", "index", "index2"
};

std::ostream& operator<<(std::ostream& out, const GroupCase& c) {
    return out << "inode " << c.inode;
}

class InodeGroupTest : public InodeTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(InodeGroupTest, IsReachedWhereTheFormatSays) {
    auto storage = NewWritable();
    const uint32_t n = GetParam().inode;
    // A missing group is made just when the free list has reached it. For inode 1311 the head
    // becomes 1296, the first inode of group 81.
    SetFreeInodeHead(*storage->header, n - n % 16);  // the list has reached its group
    STORAGE_INODE inode;
    inode.size = 1234;
    // A last argument of 1 writes the inode, 0 reads it.
    ASSERT_EQ(storage->AccessInode(n, inode, 1), 0);
    STORAGE_INODE back;
    ASSERT_EQ(storage->AccessInode(n, back, 0), 0);
    EXPECT_EQ(back.size, 1234);
    const STORAGE_HEADER& h = *storage->header;
    std::string where = GetParam().where;
    // Slot 81 is the header's last. Inode 16 uses slot 1, so slot 81 must stay empty in that case
    // too.
    EXPECT_EQ(h.inodeGroupBlocks[81] != 0, where == "header" && n / 16 == 81);
    EXPECT_EQ(h.inodeIndexBlock != 0, where == "index");
    EXPECT_EQ(h.inodeIndex2Block != 0, where == "index2");
}

// The values sit on both sides of each limit: 82 groups in the header end at inode 1311, the next
// 512 groups, through the index, at 9503, and the last 512, through the second-level index, at
// 17695.
INSTANTIATE_TEST_SUITE_P(Inodes, InodeGroupTest,
                         ::testing::Values(GroupCase{16, "header"}, GroupCase{1311, "header"},
                                           GroupCase{1312, "index"}, GroupCase{9503, "index"},
                                           GroupCase{9504, "index2"}, GroupCase{17695, "index2"}));

TEST_F(InodeTest, InodeOfGroup1106CannotExist) {
    auto storage = NewWritable();
    STORAGE_INODE inode;
    // 17696 / 16 = 1106, one past the last group, 1105.
    EXPECT_EQ(storage->AccessInode(17696, inode, 0), -1);
    EXPECT_EQ(storage->storageError, 22);
}

TEST_F(InodeTest, InodeOfAGroupNeverMadeIsNotMadeUp) {
    auto storage = NewWritable();
    auto size = files.File(storage->tempName).size();
    STORAGE_INODE inode;
    // The call must fail without side effects: neither the file's length nor the head of the free
    // list may move.
    EXPECT_EQ(storage->AccessInode(40, inode, 0), -1);  // group 2; the list is at inode 1
    EXPECT_EQ(storage->storageError, 22);
    EXPECT_EQ(files.File(storage->tempName).size(), size);
    EXPECT_EQ(FreeInodeHead(*storage->header), 1u);
}

TEST_F(InodeTest, InodeInUseOnTheFreeListIsNotHandedOutAgain) {
    auto storage = NewWritable();
    ASSERT_EQ(storage->Flush(), 0);
    SetFreeInodeHead(*storage->header, 0);  // damaged: the head names the root
    // Inode 0 belongs to the root, so a return of 0 can stand for failure; storageError gives the
    // reason.
    EXPECT_EQ(storage->AllocateInode(), 0u);
    EXPECT_EQ(storage->storageError, 22);
}

TEST_F(InodeTest, OnAReadOnlyStorageAMissingGroupFailsAndNothingChanges) {
    MakeStorage();
    const std::vector<uint8_t> before = Bytes();
    auto storage = Open(STORAGE_READ);
    // With this head a writable storage would make group 1 on access, as inode 16 shows above. A
    // read-only one has to fail instead.
    SetFreeInodeHead(*storage->header, 16);
    STORAGE_INODE inode;
    EXPECT_EQ(storage->AccessInode(16, inode, 0), -1);
    EXPECT_NE(storage->storageError, 0);
    // Closing before the comparison brings in whatever the close itself might write.
    storage.reset();
    EXPECT_EQ(Bytes(), before);
}

TEST_F(InodeTest, OpenInodeTableGrowsByFive) {
    MakeStorage();
    auto name = [](int i) { return std::string("I").append(std::to_string(i)); };
    for (int i = 0; i < 6; ++i) PutObject(std::string("~UI_ICON~").append(name(i)), 22, {1, 2, 3});
    auto storage = Open(STORAGE_READ);
    EXPECT_EQ(storage->openCount, 5);
    ASSERT_EQ(storage->ChangeDirectory("~UI_ICON"), 0);
    // Declared after the storage, so the streams are destroyed before it.
    std::vector<std::unique_ptr<STORAGE_STREAM>> streams;
    for (int i = 0; i < 4; ++i) {  // the current directory holds the fifth record
        streams.push_back(std::make_unique<STORAGE_STREAM>(*storage, name(i), 22, STORAGE_READ));
        ASSERT_EQ(streams.back()->streamError, 0);
    }
    EXPECT_EQ(storage->openCount, 5);
    // The sixth record in use: the current directory and four streams fill the first five slots,
    // so this one takes slot 5, the first of the new ones.
    streams.push_back(std::make_unique<STORAGE_STREAM>(*storage, "I4", 22, STORAGE_READ));
    ASSERT_EQ(streams.back()->streamError, 0);
    EXPECT_EQ(storage->openCount, 10);
    EXPECT_EQ(streams.back()->inodeSlot, 5);
    uint8_t bytes[3];
    EXPECT_EQ(streams[0]->Read(bytes, 3), 3);  // records reached by index survive the move
}

TEST_F(InodeTest, FindOpenInodeLeavesRefusedWhenNoneIsOpen) {
    auto storage = NewWritable();
    // The root is open as the current directory and sits in slot 0; inode 5 is not open, which
    // gives -1 and error 13.
    EXPECT_EQ(storage->FindOpenInode(0), 0);
    EXPECT_EQ(storage->FindOpenInode(5), -1);
    EXPECT_EQ(storage->storageError, 13);
}

}  // namespace
