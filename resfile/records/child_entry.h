// The child entries of WINDOW, VT_LIST and TEXT records: each is a class ID followed by that
// class's record. Which class an ID is belongs to the reader (the toolkit's object table), so
// the record codecs leave each child entry to a callback.
#pragma once

#include <functional>

#include "resfile/storage_stream.h"

// Reads one whole child entry (class ID and record) at the stream's position: 0, or -1 to stop
// reading the parent's record there (an unknown class, a damaged record).
using ChildEntryReader = std::function<int(STORAGE_STREAM& stream)>;
// Writes child entry `index` (class ID and record): 0, or -1.
using ChildEntryWriter = std::function<int(STORAGE_STREAM& stream, int index)>;
