// VT_LIST (class 1010): a vertical list is a window whose children are its items; its record is
// the window record.
#pragma once

#include "resfile/records/window_record.h"

using VtListRecord = WindowRecord;
