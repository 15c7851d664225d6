// The block cache of a storage and the allocation of blocks through the free-block list.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "resfile/little_endian.h"
#include "resfile/ui_storage.h"

using namespace storage_format;
using little_endian::Load16;
using little_endian::Store16;

namespace {

// An internal fault of the cache: ends the program as the run time's abort does.
[[noreturn]] void AbnormalTermination() {
    // _Exit writes out no stdio buffers, so stdout is flushed by hand; without this the message
    // ReleaseBlock puts there could be lost.
    std::fflush(stdout);
    std::fputs("\r\nabnormal program termination\r\n", stderr);
    std::_Exit(3);
}

}  // namespace

// Gives the buffer of block b and holds it until ReleaseBlock. cacheSlots runs from most to least
// recently used; only the slots move, while each buffer stays where bufferIndex says. Returns null
// for block 0, and null with storageError set when no slot is free or a transfer fails.
uint8_t* UI_STORAGE::GetBlock(uint16_t b) {
    if (b == 0) return nullptr;
    auto hit = std::find_if(cacheSlots.begin(), cacheSlots.end(),
                            [b](const CACHE_SLOT& slot) { return slot.blockNumber == b; });
    if (hit != cacheSlots.end()) {
        if (hit->useCount < UINT8_MAX) ++hit->useCount;
        std::rotate(cacheSlots.begin(), hit, hit + 1);
        return &cacheMemory[size_t{cacheSlots.front().bufferIndex} * kBlockSize];
    }
    // The search runs from the back, so the least recently used slot that nobody holds is the one
    // given up.
    auto free = std::find_if(cacheSlots.rbegin(), cacheSlots.rend(),
                             [](const CACHE_SLOT& slot) { return slot.useCount == 0; });
    if (free == cacheSlots.rend()) {
        storageError = STORAGE_ERROR_CACHE;  // every slot is held
        return nullptr;
    }
    auto slot = std::prev(free.base());
    std::rotate(cacheSlots.begin(), slot, slot + 1);
    CACHE_SLOT& front = cacheSlots.front();
    uint8_t* buffer = &cacheMemory[size_t{front.bufferIndex} * kBlockSize];
    // The old block must reach the file before its buffer is overwritten. If that write fails, the
    // slot keeps its number and dirty mark, so the data stays in the cache.
    if (front.dirty) {
        if (int error =
                WriteAt(fileHandle, uint32_t{front.blockNumber} * kBlockSize, buffer, kBlockSize)) {
            storageError = static_cast<int16_t>(error);
            return nullptr;
        }
        front.dirty = 0;
    }
    front.blockNumber = b;
    front.useCount = 1;
    if (int error = ReadAt(fileHandle, uint32_t{b} * kBlockSize, buffer, kBlockSize)) {
        // The slot must not claim a block it does not hold.
        front.blockNumber = 0;
        front.useCount = 0;
        storageError = static_cast<int16_t>(error);
        return nullptr;
    }
    return buffer;
}

// Finds the slot from the buffer's place in cacheMemory, so a pointer anywhere inside the block
// will do. The count is set to 0, not lowered: one release ends all holds on the block, and no
// pointer to it may be used afterwards.
void UI_STORAGE::ReleaseBlock(uint8_t* block, bool dirty) {
    const uint8_t* start = cacheMemory.data();
    const uint8_t* end = start + cacheMemory.size();
    if (block == nullptr || !std::less_equal<const uint8_t*>()(start, block) ||
        !std::less<const uint8_t*>()(block, end)) {
        storageError = STORAGE_ERROR_CACHE;
        AbnormalTermination();
    }
    auto index = static_cast<uint16_t>(static_cast<size_t>(block - start) / kBlockSize);
    auto slot = std::find_if(cacheSlots.begin(), cacheSlots.end(),
                             [index](const CACHE_SLOT& s) { return s.bufferIndex == index; });
    if (slot == cacheSlots.end()) {
        std::fputs("Fatal internal UI_STORAGE error.\n", stdout);
        AbnormalTermination();
    }
    // A release with dirty false leaves an earlier mark standing, so a change made under a
    // previous hold is still written.
    if (dirty && (storageFlags & STORAGE_WRITE)) slot->dirty = 1;
    slot->useCount = 0;
}

// Takes a number from the free list, or adds a block at the file's end when the list is empty. The
// block comes back zeroed and not held; 0 means failure.
uint16_t UI_STORAGE::AllocateBlock() {
    uint16_t result = 0;
    if (header->freeBlockList == 0) {
        int64_t length = 0;
        if (int error = files.SeekEnd(fileHandle, length)) {
            storageError = static_cast<int16_t>(error);
            return 0;
        }
        // Rounds up to a whole block: a length of 2 * kBlockSize + 1 gives block 3, while exactly
        // 2 * kBlockSize gives block 2.
        int64_t block = (length + kBlockSize - 1) / kBlockSize;
        if (block >= int64_t{kMaxBlocks}) {  // block numbers are 16 bits: the file is full
            storageError = ENOSPC;
            return 0;
        }
        static const uint8_t zeros[kBlockSize] = {};
        if (int error =
                WriteAt(fileHandle, static_cast<uint32_t>(block * kBlockSize), zeros, kBlockSize)) {
            storageError = static_cast<int16_t>(error);
            return 0;
        }
        return static_cast<uint16_t>(block);
    }
    uint8_t* list = GetBlock(header->freeBlockList);
    if (list == nullptr) return 0;
    // The first nonzero slot is taken and cleared: slots 0, 12, 30 yield 12 and leave 0, 0, 30.
    for (uint32_t i = 0; i < kFreeListSlots && result == 0; ++i) {
        result = Load16(list + 2 * i);
        if (result != 0) Store16(list + 2 * i, 0);
    }
    if (result != 0) {
        ReleaseBlock(list, true);
    } else {
        // A list block with no numbers left is itself handed out, once its link has become the new
        // head. It needs no dirty mark here, as it is zeroed and marked below.
        result = header->freeBlockList;
        header->freeBlockList = Load16(list + 2 * kFreeListNext);
        ReleaseBlock(list, false);
    }
    uint8_t* block = GetBlock(result);
    if (block == nullptr) return 0;
    std::fill_n(block, kBlockSize, uint8_t{0});
    ReleaseBlock(block, true);
    return result;
}

// Puts b into the first empty slot of the head list block. When there is no list, or the head is
// full, b itself becomes the head. Both blocks are held at once, so the cache needs two slots
// available.
void UI_STORAGE::FreeBlock(uint16_t b) {
    if (b == 0) return;
    uint8_t* freed = GetBlock(b);
    if (freed == nullptr) return;
    // Cleared slots mean "no block"; old contents left here would be handed out as free block
    // numbers if b becomes a list block.
    std::fill_n(freed, 2 * kFreeListSlots, uint8_t{0});
    if (header->freeBlockList == 0) {
        Store16(freed + 2 * kFreeListNext, 0);
        header->freeBlockList = b;
    } else {
        uint8_t* list = GetBlock(header->freeBlockList);
        if (list == nullptr) {
            ReleaseBlock(freed, false);
            return;
        }
        uint32_t place = 0;
        while (place < kFreeListSlots && Load16(list + 2 * place) != 0) ++place;
        if (place < kFreeListSlots) {
            Store16(list + 2 * place, b);
        } else {
            Store16(freed + 2 * kFreeListNext, header->freeBlockList);
            header->freeBlockList = b;
        }
        ReleaseBlock(list, true);
    }
    ReleaseBlock(freed, true);
}
