// The block cache (holding, eviction, write-back) and the allocation of blocks through the
// free-block list.
#include <gtest/gtest.h>

#include <algorithm>

#include "resfile/little_endian.h"
#include "resfile/ui_storage.h"
#include "storage_test_support.h"

namespace {

class BlockCacheTest : public MemoryStorageTest {
protected:
    // A storage whose file has at least `blocks` blocks, opened with `flags`.
    std::unique_ptr<UI_STORAGE> OpenWithBlocks(int blocks, uint16_t flags) {
        MakeStorage(false);
        Bytes().resize(static_cast<size_t>(blocks) * 256);
        // From block 6 on (1536 / 256), every byte holds its block's number modulo 256, so a test
        // can tell which block it was given. Blocks 0 to 5 keep what MakeStorage put there.
        for (size_t i = 1536; i < Bytes().size(); ++i) Bytes()[i] = static_cast<uint8_t>(i / 256);
        auto storage = Open(flags);
        EXPECT_EQ(storage->storageError, 0);
        return storage;
    }
    // Gets block b and releases it at once; true when it came in.
    static bool Touch(UI_STORAGE& storage, uint16_t b) {
        // Releasing at once leaves the block cached but no longer held, so its slot may be reused.
        // The release is clean, so it asks for no write.
        uint8_t* block = storage.GetBlock(b);
        if (block == nullptr) return false;
        storage.ReleaseBlock(block, false);
        return true;
    }
};

TEST_F(BlockCacheTest, BlockZeroIsNoneWithoutAnError) {
    auto storage = OpenWithBlocks(8, STORAGE_READ);
    EXPECT_EQ(storage->GetBlock(0), nullptr);
    EXPECT_EQ(storage->storageError, 0);
}

TEST_F(BlockCacheTest, TheThirtyThirdBlockEvictsTheFirst) {
    auto storage = OpenWithBlocks(60, STORAGE_READ);
    // Blocks 10 to 42 are one more than the 32 slots, so loading 42 pushes out 10, the one unused
    // for longest.
    for (uint16_t b = 10; b < 43; ++b) ASSERT_TRUE(Touch(*storage, b));  // 33 blocks
    int reads = files.reads;
    ASSERT_TRUE(Touch(*storage, 11));  // still cached
    EXPECT_EQ(files.reads, reads);
    ASSERT_TRUE(Touch(*storage, 10));  // evicted by block 42: read again
    EXPECT_EQ(files.reads, reads + 1);
    uint8_t* block = storage->GetBlock(10);
    EXPECT_EQ(block[0], 10);
    storage->ReleaseBlock(block, false);
}

TEST_F(BlockCacheTest, DirtyBlockIsWrittenBackWhenItsSlotIsReused) {
    auto storage = OpenWithBlocks(60, STORAGE_WRITE);
    // A storage opened for writing puts its changes in the file named tempName, so write-back is
    // observed there.
    auto& work = files.File(storage->tempName);
    uint8_t* block = storage->GetBlock(10);
    block[0] = 0xAB;
    storage->ReleaseBlock(block, true);
    // Block 10 and blocks 11 to 41 fill all 32 slots without evicting anything, so the changed
    // byte exists only in the cache. Block 42 then needs a slot and forces the write.
    for (uint16_t b = 11; b < 42; ++b) ASSERT_TRUE(Touch(*storage, b));  // 31 more: 32 in all
    EXPECT_EQ(work[10 * 256], 10);                                       // not yet
    ASSERT_TRUE(Touch(*storage, 42));
    EXPECT_EQ(work[10 * 256], 0xAB);
}

TEST_F(BlockCacheTest, HeldBlockStaysWhile100OthersComeAndGo) {
    auto storage = OpenWithBlocks(120, STORAGE_READ);
    uint8_t* held = storage->GetBlock(7);
    ASSERT_NE(held, nullptr);
    // The 100 blocks have to share the 31 other slots, so each of those is reused several times
    // while eviction passes over the held one.
    for (uint16_t b = 10; b < 110; ++b) ASSERT_TRUE(Touch(*storage, b));
    EXPECT_TRUE(std::all_of(held, held + 256, [](uint8_t v) { return v == 7; }));
    auto slot = std::find_if(storage->cacheSlots.begin(), storage->cacheSlots.end(),
                             [](const CACHE_SLOT& s) { return s.blockNumber == 7; });
    ASSERT_NE(slot, storage->cacheSlots.end());
    // The caller keeps a raw pointer, so the slot must still refer to the same 256-byte buffer;
    // equal contents alone wouldn't show that.
    EXPECT_EQ(&storage->cacheMemory[slot->bufferIndex * 256u], held);
    storage->ReleaseBlock(held, false);
}

TEST_F(BlockCacheTest, ReleasingDirtyOnAReadOnlyStorageLeavesTheSlotClean) {
    auto storage = OpenWithBlocks(8, STORAGE_READ);
    uint8_t* block = storage->GetBlock(6);
    block[0] = 1;
    storage->ReleaseBlock(block, true);
    EXPECT_EQ(storage->cacheSlots.front().blockNumber, 6);
    EXPECT_EQ(storage->cacheSlots.front().dirty, 0);
}

TEST_F(BlockCacheTest, BlockPastTheEndOfTheFileFailsItsRead) {
    auto storage = OpenWithBlocks(8, STORAGE_READ);
    // Eight blocks are numbered 0 to 7 and end at byte 2048, while block 9 would begin at byte
    // 2304.
    EXPECT_EQ(storage->GetBlock(9), nullptr);
    EXPECT_EQ(storage->storageError, 22);
    // No slot claims the block it could not read.
    for (const CACHE_SLOT& slot : storage->cacheSlots) EXPECT_NE(slot.blockNumber, 9);
}

TEST_F(BlockCacheTest, FailedReadLeavesTheErrorOfTheTransfer) {
    auto storage = OpenWithBlocks(8, STORAGE_READ);
    // Set only after opening, so that the fault hits the read of block 6 and not the reads of the
    // opening itself.
    files.readsUntilFault = 0;
    EXPECT_EQ(storage->GetBlock(6), nullptr);
    EXPECT_EQ(storage->storageError, 5);  // EIO
}

TEST_F(BlockCacheTest, EveryHeldSlotMeansNoBlockCanComeIn) {
    auto storage = OpenWithBlocks(60, STORAGE_READ);
    // These 32 blocks are deliberately not released: a held slot can't be evicted, so block 50
    // finds no place.
    for (uint16_t b = 10; b < 42; ++b) ASSERT_NE(storage->GetBlock(b), nullptr);
    EXPECT_EQ(storage->GetBlock(50), nullptr);
    EXPECT_EQ(storage->storageError, 34);
}

// ---- Allocation ----

TEST_F(BlockCacheTest, AllocationWithAnEmptyListAppendsABlock) {
    auto storage = OpenWithBlocks(8, STORAGE_WRITE);
    // The file holds blocks 0 to 7, so the first appended block is number 8 and the file grows to
    // nine blocks.
    EXPECT_EQ(storage->AllocateBlock(), 8);
    EXPECT_EQ(files.File(storage->tempName).size(), 9u * 256);
    EXPECT_EQ(storage->AllocateBlock(), 9);
}

TEST_F(BlockCacheTest, AppendedBlockIsAlignedWhenTheFileIsNot) {
    auto storage = OpenWithBlocks(8, STORAGE_WRITE);
    // Ten stray bytes make the size 2058. Block 8 would overlap them, so the size is rounded up to
    // 2304, which is where block 9 begins; the file then ends at 2560.
    files.File(storage->tempName).resize(8 * 256 + 10);
    EXPECT_EQ(storage->AllocateBlock(), 9);
    EXPECT_EQ(files.File(storage->tempName).size(), 10u * 256);
    EXPECT_NE(storage->GetBlock(9), nullptr);
}

TEST_F(BlockCacheTest, FreeListFillsItsPlacesThenGrowsAndHandsItselfOut) {
    auto storage = OpenWithBlocks(8, STORAGE_WRITE);
    std::vector<uint16_t> blocks;
    // The list is empty, so these calls append blocks 8 to 136. That is one to become the list
    // block, 127 to fill it and one more to overflow it.
    for (int i = 0; i < 129; ++i) blocks.push_back(storage->AllocateBlock());
    ASSERT_EQ(blocks.back(), 8 + 128);
    for (uint16_t b : blocks) storage->FreeBlock(b);
    // The first freed block became the list; the next 127 fill its places; the 129th is a
    // new first list block linked to it.
    EXPECT_EQ(storage->header->freeBlockList, blocks[128]);
    uint8_t* head = storage->GetBlock(blocks[128]);
    // A list block has 127 places of two bytes at offsets 0 to 252, and the number of the next
    // list block at offset 254. A place holding 0 is empty.
    EXPECT_EQ(little_endian::Load16(head + 254), blocks[0]);
    EXPECT_EQ(little_endian::Load16(head), 0);
    storage->ReleaseBlock(head, false);
    uint8_t* first = storage->GetBlock(blocks[0]);
    EXPECT_EQ(little_endian::Load16(first), blocks[1]);
    // Offset 252 is the last place, index 126. The list block itself was blocks[0], so the places
    // start with blocks[1] and this one holds blocks[127].
    EXPECT_EQ(little_endian::Load16(first + 252), blocks[127]);
    storage->ReleaseBlock(first, false);
    // The empty head is handed out itself; then the places of the next list block.
    EXPECT_EQ(storage->AllocateBlock(), blocks[128]);
    // Handing out the head must first move the list on to the block it linked to, or the 127
    // numbers stored there would be lost.
    EXPECT_EQ(storage->header->freeBlockList, blocks[0]);
    EXPECT_EQ(storage->AllocateBlock(), blocks[1]);
}

TEST_F(BlockCacheTest, BlockFreedAndAllocatedAgainReadsAsZeros) {
    auto storage = OpenWithBlocks(8, STORAGE_WRITE);
    uint16_t b = storage->AllocateBlock();
    uint16_t c = storage->AllocateBlock();
    for (uint16_t x : {b, c}) {
        uint8_t* block = storage->GetBlock(x);
        // A nonzero fill makes leftovers visible if a reused block isn't cleared.
        std::fill_n(block, 256, uint8_t{0x5A});
        storage->ReleaseBlock(block, true);
    }
    storage->FreeBlock(b);  // b becomes the list block
    storage->FreeBlock(c);  // c goes into its first place
    // c comes out first because a list block is handed out only once its places are empty. By then
    // b has also served as the list, and those entries must be gone as well.
    for (uint16_t expected : {c, b}) {
        ASSERT_EQ(storage->AllocateBlock(), expected);
        uint8_t* block = storage->GetBlock(expected);
        EXPECT_TRUE(std::all_of(block, block + 256, [](uint8_t v) { return v == 0; })) << expected;
        storage->ReleaseBlock(block, false);
    }
}

TEST_F(BlockCacheTest, FileOf65536BlocksTakesNoMore) {
    auto storage = OpenWithBlocks(8, STORAGE_WRITE);
    // Blocks 0 to 65535 are all present. The next number, 65536, would wrap to 0 in 16 bits, and 0
    // already means no block.
    files.File(storage->tempName).resize(65536u * 256);
    EXPECT_EQ(storage->AllocateBlock(), 0);
    EXPECT_EQ(storage->storageError, 28);  // ENOSPC: block numbers have 16 bits
}

}  // namespace

namespace {

using BlockCacheDeathTest = BlockCacheTest;

TEST_F(BlockCacheDeathTest, AReferenceOutsideTheCacheEndsTheProgramWithCodeThree) {
    auto storage = OpenWithBlocks(8, STORAGE_READ);
    uint8_t outside[256] = {};
    // EXPECT_EXIT runs the release in a child process, so the test program survives the exit. The
    // buffer is valid memory of the right size, and only its address lies outside the cache.
    EXPECT_EXIT(storage->ReleaseBlock(outside, false), testing::ExitedWithCode(3),
                "abnormal program termination");
}

}  // namespace
