/*
 * Converts the storage header and the inodes between structs and their byte images. Each Decode
 * and Encode pair shares one table of offsets, so a layout change is made there and reaches both
 * directions. Values are not validated here; callers must judge what they decode. NewHeader only
 * fills a struct, which EncodeHeader can then turn into block 0.
 */
#include "resfile/storage_format.h"

#include <algorithm>

#include "resfile/little_endian.h"

using namespace storage_format;
using little_endian::Load16;
using little_endian::Load32;
using little_endian::Store16;
using little_endian::Store32;

namespace {

// Byte offsets of the header's and the inode's fields in the file.
constexpr uint32_t kHeaderMajor = 64, kHeaderMinor = 65, kHeaderMagic = 66, kHeaderCreate = 68,
                   kHeaderModify = 72, kHeaderReserved = 76, kHeaderFreeInodeHigh = 80,
                   kHeaderOpenCounter = 82, kHeaderFreeInodeLow = 84, kHeaderFreeBlocks = 86,
                   kHeaderGroups = 88, kHeaderIndex = 252, kHeaderIndex2 = 254;
// The fields fill the 64 bytes without a gap: the last one starts at 62 and takes two bytes.
constexpr uint32_t kInodeSize = 0, kInodeCreate = 4, kInodeModify = 8, kInodeDirect = 12,
                   kInodeIndirect = 54, kInodeDouble = 56, kInodeNextHigh = 58, kInodeLinks = 60,
                   kInodeNextLow = 62;
// 88 + 2 x 82 = 252: the group table ends where the index block number begins.
static_assert(kHeaderGroups + 2 * kHeaderGroupEntries == kHeaderIndex);
// 12 + 2 x 21 = 54, so the direct block numbers run right up to the indirect one.
static_assert(kInodeDirect + 2 * kDirectBlocks == kInodeIndirect);

// Sizes and times are signed but loaded as unsigned words; the cast keeps the bits, so FF FF FF FF
// reads as -1.
int32_t LoadSigned(const uint8_t* p) { return static_cast<int32_t>(Load32(p)); }
void StoreSigned(uint8_t* p, int32_t v) { Store32(p, static_cast<uint32_t>(v)); }

}  // namespace

void DecodeHeader(const HeaderBytes& bytes, STORAGE_HEADER& header) {
    const uint8_t* b = bytes.data();
    std::copy_n(b, kSignatureBytes, header.signature.begin());
    header.majorVersion = b[kHeaderMajor];
    header.minorVersion = b[kHeaderMinor];
    // The bytes AF 05 at 66 and 67 give 0x05AF, which is 1455, the value of kMagic.
    header.magic = Load16(b + kHeaderMagic);
    header.createTime = LoadSigned(b + kHeaderCreate);
    header.modifyTime = LoadSigned(b + kHeaderModify);
    std::copy_n(b + kHeaderReserved, header.reserved.size(), header.reserved.begin());
    // The halves of the free-inode head lie apart, at 80 and 84, with the open counter between
    // them; FreeInodeHead joins them.
    header.freeInodeHigh = Load16(b + kHeaderFreeInodeHigh);
    header.openCounter = Load16(b + kHeaderOpenCounter);
    header.freeInodeLow = Load16(b + kHeaderFreeInodeLow);
    header.freeBlockList = Load16(b + kHeaderFreeBlocks);
    // Entry g is at 88 + 2g, so the last one, 81, is at 250.
    for (uint32_t g = 0; g < kHeaderGroupEntries; ++g)
        header.inodeGroupBlocks[g] = Load16(b + kHeaderGroups + 2 * g);
    header.inodeIndexBlock = Load16(b + kHeaderIndex);
    header.inodeIndex2Block = Load16(b + kHeaderIndex2);
}

// Sets all 256 bytes, so the caller need not clear the buffer first.
void EncodeHeader(const STORAGE_HEADER& header, HeaderBytes& bytes) {
    uint8_t* b = bytes.data();
    std::copy(header.signature.begin(), header.signature.end(), b);
    b[kHeaderMajor] = header.majorVersion;
    b[kHeaderMinor] = header.minorVersion;
    Store16(b + kHeaderMagic, header.magic);
    StoreSigned(b + kHeaderCreate, header.createTime);
    StoreSigned(b + kHeaderModify, header.modifyTime);
    std::copy(header.reserved.begin(), header.reserved.end(), b + kHeaderReserved);
    Store16(b + kHeaderFreeInodeHigh, header.freeInodeHigh);
    Store16(b + kHeaderOpenCounter, header.openCounter);
    Store16(b + kHeaderFreeInodeLow, header.freeInodeLow);
    Store16(b + kHeaderFreeBlocks, header.freeBlockList);
    for (uint32_t g = 0; g < kHeaderGroupEntries; ++g)
        Store16(b + kHeaderGroups + 2 * g, header.inodeGroupBlocks[g]);
    Store16(b + kHeaderIndex, header.inodeIndexBlock);
    Store16(b + kHeaderIndex2, header.inodeIndex2Block);
}

void DecodeInode(const InodeBytes& bytes, STORAGE_INODE& inode) {
    const uint8_t* b = bytes.data();
    inode.size = LoadSigned(b + kInodeSize);
    inode.createTime = LoadSigned(b + kInodeCreate);
    inode.modifyTime = LoadSigned(b + kInodeModify);
    for (uint32_t k = 0; k < kDirectBlocks; ++k)
        inode.directBlocks[k] = Load16(b + kInodeDirect + 2 * k);
    inode.indirectBlock = Load16(b + kInodeIndirect);
    inode.doubleIndirectBlock = Load16(b + kInodeDouble);
    // The link to the next free inode is split around the link count: high half at 58, low half at
    // 62.
    inode.nextFreeHigh = Load16(b + kInodeNextHigh);
    inode.linkCount = Load16(b + kInodeLinks);
    inode.nextFreeLow = Load16(b + kInodeNextLow);
}

// Sets all 64 bytes, so nothing of an earlier inode stays in a reused buffer.
void EncodeInode(const STORAGE_INODE& inode, InodeBytes& bytes) {
    uint8_t* b = bytes.data();
    StoreSigned(b + kInodeSize, inode.size);
    StoreSigned(b + kInodeCreate, inode.createTime);
    StoreSigned(b + kInodeModify, inode.modifyTime);
    for (uint32_t k = 0; k < kDirectBlocks; ++k)
        Store16(b + kInodeDirect + 2 * k, inode.directBlocks[k]);
    Store16(b + kInodeIndirect, inode.indirectBlock);
    Store16(b + kInodeDouble, inode.doubleIndirectBlock);
    Store16(b + kInodeNextHigh, inode.nextFreeHigh);
    Store16(b + kInodeLinks, inode.linkCount);
    Store16(b + kInodeNextLow, inode.nextFreeLow);
}

// modifyTime stays 0 here; MakeDirectory sets it when the root is made.
STORAGE_HEADER NewHeader(int32_t createTime) {
    STORAGE_HEADER header;
    std::copy(kSignature.begin(), kSignature.end(), header.signature.begin());
    // The text has 26 characters, so the end mark goes to index 26 and the other 37 bytes stay 0.
    header.signature[kSignature.size()] = kSignatureEnd;
    header.majorVersion = kMajorVersion;
    header.minorVersion = kMinorVersion;
    header.magic = kMagic;
    header.createTime = createTime;
    return header;
}
