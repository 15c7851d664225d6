// Inodes: their groups and indexes in the file, the free-inode list, freeing an inode's
// blocks, and the storage's table of open inodes.
#include <algorithm>
#include <array>
#include <cerrno>

#include "resfile/little_endian.h"
#include "resfile/ui_storage.h"

using namespace storage_format;
using little_endian::Load16;
using little_endian::Store16;

namespace {
using IndexUnit = std::array<uint8_t, kIndexUnitEntries * 2>;
// NewIndexUnit passes kGroupBytes as the length of an IndexUnit, so a smaller array would be read
// past its end.
static_assert(sizeof(IndexUnit) == kGroupBytes);
}  // namespace

// Writes a unit of whole blocks at the next block boundary past the file's end, directly and not
// through the cache. Returns 0 or an error number, and sets block only on success.
int UI_STORAGE::AppendUnit(const void* bytes, uint32_t count, uint16_t& block) {
    int64_t length = 0;
    if (int error = files.SeekEnd(fileHandle, length)) return error;
    int64_t first = (length + kBlockSize - 1) / kBlockSize;
    // The unit may end exactly at kMaxBlocks: one of two blocks can still start at kMaxBlocks - 2,
    // but not at kMaxBlocks - 1.
    if (first + count / kBlockSize > int64_t{kMaxBlocks}) return ENOSPC;
    if (int error = WriteAt(fileHandle, static_cast<uint32_t>(first * kBlockSize), bytes, count))
        return error;
    block = static_cast<uint16_t>(first);
    return 0;
}

// Builds a group already chained as free inodes: inode f + i links to f + i + 1. The last one
// links to the first inode of the following group, which need not exist yet, since GroupBlock
// makes it when the list gets there. Returns 0 on failure.
uint16_t UI_STORAGE::NewInodeGroup(uint32_t f) {
    std::array<uint8_t, kGroupBytes> group{};
    for (uint32_t i = 0; i < kInodesPerGroup; ++i) {
        STORAGE_INODE inode;
        SetNextFreeInode(inode, f + i + 1);
        InodeBytes bytes{};
        EncodeInode(inode, bytes);
        std::copy(bytes.begin(), bytes.end(), group.begin() + i * kInodeBytes);
    }
    uint16_t block = 0;
    if (AppendUnit(group.data(), kGroupBytes, block) != 0) return 0;
    if (f != 0) SetFreeInodeHead(*header, f);
    return block;
}

int UI_STORAGE::NewIndexUnit(uint16_t& block) {
    static const IndexUnit zeros{};
    return AppendUnit(zeros.data(), kGroupBytes, block);
}

// Makes the group whose first inode is `firstInode` when `block` is 0; 0 or an error number.
int UI_STORAGE::GroupBlock(uint32_t firstInode, uint16_t& block) {
    if (block != 0) return 0;
    // Groups come into being when the free-inode list reaches them; an inode of a group that
    // does not exist was never handed out, so reading it makes nothing.
    if (firstInode != FreeInodeHead(*header)) return STORAGE_ERROR_INVALID;
    block = NewInodeGroup(firstInode);
    return block != 0 ? 0 : (storageError != 0 ? storageError : EIO);
}

// Through the 1024-byte index unit at `indexBlock`: entry `entry` is the group's first block.
int UI_STORAGE::IndexedGroupBlock(uint16_t indexBlock, uint32_t entry, uint32_t firstInode,
                                  uint16_t& block) {
    IndexUnit index{};
    if (int error =
            ReadAt(fileHandle, uint32_t{indexBlock} * kBlockSize, index.data(), index.size()))
        return error;
    block = Load16(index.data() + 2 * entry);
    // The index unit is written back only when a group was added. The group goes to the file
    // first, so the unit on file does not name a group that was never written.
    if (block != 0) return 0;
    if (int error = GroupBlock(firstInode, block)) return error;
    Store16(index.data() + 2 * entry, block);
    return WriteAt(fileHandle, uint32_t{indexBlock} * kBlockSize, index.data(), index.size());
}

// Reads inode n when mode is 0 and writes it when mode is 1. The group number picks the route to
// its block: the header's own table, one index unit, or an index unit reached through another.
// Missing index units and groups are made on the way, even for a read. Returns 0 or -1;
// storageError is set either way, so success clears an earlier error.
int UI_STORAGE::AccessInode(uint32_t n, STORAGE_INODE& inode, int mode) {
    // Inode 2 * kInodesPerGroup + 3 is in group 2 at place 3, and that group's first inode is 2 *
    // kInodesPerGroup.
    uint32_t g = n / kInodesPerGroup;
    uint32_t place = n % kInodesPerGroup;
    if (g >= kGroupLimit || (mode != 0 && mode != 1)) {
        storageError = STORAGE_ERROR_INVALID;
        return -1;
    }
    uint32_t first = g * kInodesPerGroup;
    uint16_t block = 0;
    int error = 0;
    if (g < kFirstIndexedGroup) {
        block = header->inodeGroupBlocks[g];
        error = GroupBlock(first, block);
        // GroupBlock may just have made the group, so its block is stored back; this changes the
        // header in memory only.
        if (error == 0) header->inodeGroupBlocks[g] = block;
    } else if (g < kFirstDoubleIndexedGroup) {
        if (header->inodeIndexBlock == 0) error = NewIndexUnit(header->inodeIndexBlock);
        if (error == 0)
            error =
                IndexedGroupBlock(header->inodeIndexBlock, g - kFirstIndexedGroup, first, block);
    } else {
        if (header->inodeIndex2Block == 0) error = NewIndexUnit(header->inodeIndex2Block);
        IndexUnit second{};
        if (error == 0)
            error = ReadAt(fileHandle, uint32_t{header->inodeIndex2Block} * kBlockSize,
                           second.data(), second.size());
        // Only entry 0 of the outer unit is used, so this route reaches no more groups than one
        // inner unit has entries. After a failed step the array is still zeros or unused, as each
        // later step checks error first.
        uint16_t sub = Load16(second.data());
        if (error == 0 && sub == 0) {
            error = NewIndexUnit(sub);
            if (error == 0) {
                Store16(second.data(), sub);
                error = WriteAt(fileHandle, uint32_t{header->inodeIndex2Block} * kBlockSize,
                                second.data(), second.size());
            }
        }
        if (error == 0) error = IndexedGroupBlock(sub, g - kFirstDoubleIndexedGroup, first, block);
    }
    if (error != 0) {
        storageError = static_cast<int16_t>(error);
        return -1;
    }
    uint32_t at = uint32_t{block} * kBlockSize + place * kInodeBytes;
    InodeBytes bytes{};
    if (mode == 0) {
        error = ReadAt(fileHandle, at, bytes.data(), bytes.size());
        if (error == 0) DecodeInode(bytes, inode);
    } else {
        EncodeInode(inode, bytes);
        error = WriteAt(fileHandle, at, bytes.data(), bytes.size());
    }
    storageError = static_cast<int16_t>(error);
    return error == 0 ? 0 : -1;
}

// Takes the head of the free-inode list. If the head is the first inode of a group not yet made,
// AccessInode makes that group during the read. Returns 0 on failure.
uint32_t UI_STORAGE::AllocateInode() {
    uint32_t n = FreeInodeHead(*header);
    STORAGE_INODE inode;
    if (AccessInode(n, inode, 0) != 0) return 0;
    // Handing out an inode in use would give one object's inode to another.
    if (inode.linkCount != 0) {
        storageError = STORAGE_ERROR_INVALID;
        return 0;
    }
    // The head moves only after the inode was read and found free, so a refusal leaves the list as
    // it was. The inode on file is not changed here.
    SetFreeInodeHead(*header, NextFreeInode(inode));
    return n;
}

// Returns the inode's data blocks and index blocks to the free list and zeroes its block numbers
// in memory; writing the inode back is left to the caller. Zero entries need no test, because
// FreeBlock ignores block 0. Returns 1 when an index block cannot be read.
int UI_STORAGE::FreeInodeBlocks(STORAGE_INODE& inode) {
    // The entries of an index block are copied out before its blocks are freed: freeing takes
    // other blocks through the cache.
    auto readIndex = [this](uint16_t block, std::array<uint16_t, kIndexEntries>& entries) {
        uint8_t* bytes = GetBlock(block);
        if (bytes == nullptr) return false;
        for (uint32_t i = 0; i < kIndexEntries; ++i) entries[i] = Load16(bytes + 2 * i);
        ReleaseBlock(bytes, false);
        return true;
    };
    for (uint16_t& block : inode.directBlocks) {
        FreeBlock(block);
        block = 0;
    }
    std::array<uint16_t, kIndexEntries> entries{};
    if (inode.indirectBlock != 0) {
        if (!readIndex(inode.indirectBlock, entries)) return 1;
        for (uint16_t block : entries) FreeBlock(block);
        // The index block goes after its entries have been copied and freed: FreeBlock clears its
        // front part and may turn it into a list block, which would destroy the numbers.
        FreeBlock(inode.indirectBlock);
        inode.indirectBlock = 0;
    }
    if (inode.doubleIndirectBlock != 0) {
        std::array<uint16_t, kIndexEntries> outer{};
        if (!readIndex(inode.doubleIndirectBlock, outer)) return 1;
        for (uint16_t index : outer) {
            if (index == 0) continue;
            // entries is used again for each inner index block; outer has to be a separate array
            // because the loop is still walking it.
            if (!readIndex(index, entries)) return 1;
            for (uint16_t block : entries) FreeBlock(block);
            FreeBlock(index);
        }
        FreeBlock(inode.doubleIndirectBlock);
        inode.doubleIndirectBlock = 0;
    }
    return 0;
}

// Gives the place of inode n in openInodes. The use count is tested too, since an unused slot can
// still carry the number of an inode that was open before.
int UI_STORAGE::FindOpenInode(uint32_t n) {
    for (size_t i = 0; i < openInodes.size(); ++i)
        if (openInodes[i].useCount != 0 && openInodes[i].inodeNumber == n)
            return static_cast<int>(i);
    storageError = STORAGE_ERROR_REFUSED;
    return -1;
}

// Gives the index of an unused slot, adding five when all are taken: with 10 in use the table
// grows to 15 and the result is 10. The slot is not marked, so a second call before the caller
// sets useCount returns the same one.
int UI_STORAGE::AllocateOpenSlot() {
    for (size_t i = 0; i < openInodes.size(); ++i)
        if (openInodes[i].useCount <= 0) return static_cast<int>(i);
    // Keeps the table's size, and so each index, within a signed 16-bit number.
    if (openInodes.size() + 5 > INT16_MAX) {
        storageError = STORAGE_ERROR_NO_MEMORY;
        return -1;
    }
    size_t first = openInodes.size();
    openInodes.resize(first + 5);
    openCount = static_cast<uint16_t>(openInodes.size());
    return static_cast<int>(first);
}
