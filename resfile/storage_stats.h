// The stats record that StreamStats and StorageStats fill: one static record shared by every
// stream and storage, overwritten by each call.
#pragma once

#include <cstdint>

struct STORAGE_STATS {
    int32_t size = 0;
    int32_t createTime = 0;
    int32_t modifyTime = 0;
    uint16_t linkCount = 0;
    uint16_t reserved1 = 0;
    uint16_t reserved2 = 0;
    uint32_t inodeNumber = 0;
};
