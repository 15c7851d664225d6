// The bytes of a storage file: 256-byte blocks, the header in block 0, 64-byte inodes in
// groups of 16, directory entries and the limits that follow from 16-bit block numbers.
// This is the one constants header shared by the reader and the writer; the layout itself is
// written down in resfile/FORMAT.md.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Open flags of a storage and of a stream; they may be combined.
inline constexpr uint16_t STORAGE_READ = 1;
inline constexpr uint16_t STORAGE_WRITE = 2;
inline constexpr uint16_t STORAGE_CREATE = 4;
inline constexpr uint16_t STORAGE_CREATE_IF_MISSING = 8;

// Error numbers kept in `storageError` and `streamError` (the run time's errno values).
inline constexpr int16_t STORAGE_ERROR_NOT_FOUND = 2;   // ENOENT
inline constexpr int16_t STORAGE_ERROR_BAD_SLOT = 9;    // EBADF
inline constexpr int16_t STORAGE_ERROR_NO_MEMORY = 12;  // ENOMEM
inline constexpr int16_t STORAGE_ERROR_REFUSED = 13;    // EACCES
inline constexpr int16_t STORAGE_ERROR_INVALID = 22;    // EINVAL
inline constexpr int16_t STORAGE_ERROR_CACHE = 34;      // internal cache fault

namespace storage_format {

inline constexpr uint32_t kBlockSize = 256;
inline constexpr uint32_t kMaxBlocks = 65536;  // 16-bit block numbers

// Header (block 0).
inline constexpr std::string_view kSignature = "Pane Data File Version 3.1";
inline constexpr uint8_t kSignatureEnd = 0x1A;
inline constexpr uint32_t kSignatureBytes = 64;
inline constexpr uint8_t kMajorVersion = 3;
inline constexpr uint8_t kMinorVersion = 1;
inline constexpr uint16_t kMagic = 1455;
inline constexpr uint32_t kHeaderTemplateBytes = 68;
inline constexpr uint32_t kHeaderGroupEntries = 82;

// Inodes: 16 to a 1024-byte group of four blocks; inode 0 is the root directory.
inline constexpr uint32_t kInodeBytes = 64;
inline constexpr uint32_t kInodesPerGroup = 16;
inline constexpr uint32_t kGroupBytes = kInodeBytes * kInodesPerGroup;
inline constexpr uint32_t kIndexUnitEntries = 512;                   // 1024-byte inode index unit
inline constexpr uint32_t kFirstIndexedGroup = kHeaderGroupEntries;  // 82
inline constexpr uint32_t kFirstDoubleIndexedGroup = kFirstIndexedGroup + kIndexUnitEntries;  // 594
inline constexpr uint32_t kGroupLimit = kFirstDoubleIndexedGroup + kIndexUnitEntries;  // 1106
inline constexpr uint32_t kInodeLimit = kGroupLimit * kInodesPerGroup;                 // 17696

// Inode `linkCount`: bit 15 marks a directory, bits 0-14 count the names; 0 = free.
inline constexpr uint16_t kDirectoryBit = 0x8000;
inline constexpr uint16_t kLinkMask = 0x7FFF;

// Blocks of one object: 21 direct, 128 through the index block, 128 x 128 through the double index.
inline constexpr uint32_t kDirectBlocks = 21;
inline constexpr uint32_t kIndexEntries = kBlockSize / 2;                         // 128
inline constexpr uint32_t kFirstIndirect = kDirectBlocks;                         // 21
inline constexpr uint32_t kFirstDoubleIndirect = kFirstIndirect + kIndexEntries;  // 149
inline constexpr uint32_t kObjectBlockLimit =
    kFirstDoubleIndirect + kIndexEntries * kIndexEntries;  // 16533
inline constexpr int32_t kMaxObjectBytes = static_cast<int32_t>(kObjectBlockLimit * kBlockSize);

// Free-block list block: words 0-126 free block numbers, word 127 the next list block.
inline constexpr uint32_t kFreeListSlots = kIndexEntries - 1;
inline constexpr uint32_t kFreeListNext = kIndexEntries - 1;

// Directory entries.
inline constexpr uint16_t kLongInodeMarker = 0xFFFF;
inline constexpr uint32_t kMaxEntryName = 63;   // characters of a name in a directory
inline constexpr uint32_t kMaxStreamName = 31;  // characters of a name opened as a stream
inline constexpr char kPathSeparator = '~';

// Directories of the window toolkit and the class IDs of their objects.
inline constexpr std::string_view kWindowDirectory = "~UIW_WINDOW";
inline constexpr std::string_view kBitmapDirectory = "~UI_BITMAP";
inline constexpr std::string_view kIconDirectory = "~UI_ICON";
inline constexpr int16_t kWindowClass = 1007;
inline constexpr int16_t kBitmapClass = 21;
inline constexpr int16_t kIconClass = 22;

}  // namespace storage_format

// Block 0 of a storage file, as held in memory while the storage is open.
struct STORAGE_HEADER {
    std::array<uint8_t, storage_format::kSignatureBytes> signature{};
    uint8_t majorVersion = 0;
    uint8_t minorVersion = 0;
    uint16_t magic = 0;
    int32_t createTime = 0;
    int32_t modifyTime = 0;
    std::array<uint8_t, 4> reserved{};  // kept as found, written 0 in a new header
    uint16_t freeInodeHigh = 0;
    uint16_t openCounter = 0;
    uint16_t freeInodeLow = 0;
    uint16_t freeBlockList = 0;
    std::array<uint16_t, storage_format::kHeaderGroupEntries> inodeGroupBlocks{};
    uint16_t inodeIndexBlock = 0;
    uint16_t inodeIndex2Block = 0;
};
static_assert(sizeof(STORAGE_HEADER) == storage_format::kBlockSize);

// One 64-byte inode.
struct STORAGE_INODE {
    int32_t size = 0;
    int32_t createTime = 0;
    int32_t modifyTime = 0;
    std::array<uint16_t, storage_format::kDirectBlocks> directBlocks{};
    uint16_t indirectBlock = 0;
    uint16_t doubleIndirectBlock = 0;
    uint16_t nextFreeHigh = 0;
    uint16_t linkCount = 0;
    uint16_t nextFreeLow = 0;
};
static_assert(sizeof(STORAGE_INODE) == storage_format::kInodeBytes);

using HeaderBytes = std::array<uint8_t, storage_format::kBlockSize>;
using InodeBytes = std::array<uint8_t, storage_format::kInodeBytes>;

// Byte-exact conversions between the records and their little-endian file images.
void DecodeHeader(const HeaderBytes& bytes, STORAGE_HEADER& header);
void EncodeHeader(const STORAGE_HEADER& header, HeaderBytes& bytes);
void DecodeInode(const InodeBytes& bytes, STORAGE_INODE& inode);
void EncodeInode(const STORAGE_INODE& inode, InodeBytes& bytes);

// A new header: the header template (signature, 3, 1, magic) and zeros elsewhere.
STORAGE_HEADER NewHeader(int32_t createTime);

// The head of the free-inode list.
inline uint32_t FreeInodeHead(const STORAGE_HEADER& header) {
    return (uint32_t{header.freeInodeHigh} << 16) | header.freeInodeLow;
}
inline void SetFreeInodeHead(STORAGE_HEADER& header, uint32_t inode) {
    header.freeInodeHigh = static_cast<uint16_t>(inode >> 16);
    header.freeInodeLow = static_cast<uint16_t>(inode & 0xFFFF);
}
inline uint32_t NextFreeInode(const STORAGE_INODE& inode) {
    return (uint32_t{inode.nextFreeHigh} << 16) | inode.nextFreeLow;
}
inline void SetNextFreeInode(STORAGE_INODE& inode, uint32_t next) {
    inode.nextFreeHigh = static_cast<uint16_t>(next >> 16);
    inode.nextFreeLow = static_cast<uint16_t>(next & 0xFFFF);
}
