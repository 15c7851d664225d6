// The object class IDs stored before each child record and in directory entries, and their
// names as the toolkit's object tables and the resource definitions spell them.
#pragma once

#include <cstdint>
#include <string_view>

namespace object_class {

inline constexpr int16_t kBorder = 1;
inline constexpr int16_t kButton = 2;
inline constexpr int16_t kDate = 3;
inline constexpr int16_t kIcon = 5;
inline constexpr int16_t kInteger = 6;
inline constexpr int16_t kPrompt = 11;
inline constexpr int16_t kString = 13;
inline constexpr int16_t kText = 15;
inline constexpr int16_t kTime = 16;
inline constexpr int16_t kTitle = 17;
inline constexpr int16_t kBitmap = 21;  // button bitmap image object
inline constexpr int16_t kIconImage = 22;
inline constexpr int16_t kScrollBar = 1005;
inline constexpr int16_t kWindow = 1007;
inline constexpr int16_t kVtList = 1010;

// "BORDER", "BUTTON", ... "VT_LIST" for the window object classes; empty for any other ID.
std::string_view Name(int16_t classID);
// The class ID of a window object class name (exact, upper case); -1 when unknown.
int16_t FromName(std::string_view name);

}  // namespace object_class
