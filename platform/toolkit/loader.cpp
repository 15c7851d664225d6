#include "platform/toolkit/loader.h"

namespace {
UI_STORAGE* default_storage = nullptr;
}  // namespace

void SetDefaultStorage(UI_STORAGE* storage) { default_storage = storage; }
UI_STORAGE* DefaultStorage() { return default_storage; }

bool ReadImage(UI_STORAGE* storage, const char* directory, const char* name, int16_t classID,
               DisplayImage& image, std::vector<uint8_t>* keepBytes) {
    (void)storage, (void)directory, (void)name, (void)classID, (void)image, (void)keepBytes;
    return false;
}
