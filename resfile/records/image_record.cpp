/*
 * Reads and writes an image as two size words and a block of pixel bytes moved in pieces.
 */
#include "resfile/records/image_record.h"

#include <algorithm>

#include "resfile/records/record_io.h"

using namespace records;

int ReadRecord(STORAGE_STREAM& stream, ImageRecord& r) {
    r.pixels.clear();
    if (ReadWord(stream, r.width) != 0 || ReadWord(stream, r.height) != 0) return -1;
    if (r.width < 0 || r.height < 0) return -1;
    // Two int16_t sizes cannot overflow this: 32767 x 32767 is 1073676289.
    int32_t count = int32_t{r.width} * r.height;
    if (count > stream.Remaining()) return -1;  // never allocate for pixels that are not there
    r.pixels.resize(static_cast<size_t>(count));
    for (int32_t done = 0; done < count;) {
        // A piece must fit uint16_t: 300 x 300 pixels go as 65535 bytes, then 24465.
        auto piece = static_cast<uint16_t>(std::min<int32_t>(count - done, UINT16_MAX));
        if (stream.Read(r.pixels.data() + done, piece) != piece) return -1;
        done += piece;
    }
    return 0;
}

int WriteRecord(STORAGE_STREAM& stream, const ImageRecord& r) {
    // Signs are tested first because -2 x -3 would match 6 pixels; a mismatch is refused before
    // anything is written.
    if (r.width < 0 || r.height < 0 ||
        r.pixels.size() != static_cast<size_t>(int32_t{r.width} * r.height))
        return -1;
    if (WriteWord(stream, r.width) != 0 || WriteWord(stream, r.height) != 0) return -1;
    for (size_t done = 0; done < r.pixels.size();) {
        auto piece = static_cast<uint16_t>(std::min<size_t>(r.pixels.size() - done, UINT16_MAX));
        if (stream.Write(r.pixels.data() + done, piece) != piece) return -1;
        done += piece;
    }
    return 0;
}
