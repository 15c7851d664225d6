/*
 * Maps window object class IDs to names and back by searching one table, so both directions agree.
 */
#include "resfile/records/object_class.h"

#include <array>
#include <utility>

namespace object_class {

namespace {
// The image classes 21 and 22 are left out, so `Name(21)` is empty. A new entry needs the size 13
// raised too.
constexpr std::array<std::pair<int16_t, std::string_view>, 13> kNames{{
    {kBorder, "BORDER"},
    {kButton, "BUTTON"},
    {kDate, "DATE"},
    {kIcon, "ICON"},
    {kInteger, "INTEGER"},
    {kPrompt, "PROMPT"},
    {kString, "STRING"},
    {kText, "TEXT"},
    {kTime, "TIME"},
    {kTitle, "TITLE"},
    {kScrollBar, "SCROLL_BAR"},
    {kWindow, "WINDOW"},
    {kVtList, "VT_LIST"},
}};
}  // namespace

std::string_view Name(int16_t classID) {
    for (const auto& [id, name] : kNames)
        if (id == classID) return name;
    return {};
}

int16_t FromName(std::string_view name) {
    for (const auto& [id, known] : kNames)
        if (known == name) return id;
    return -1;
}

}  // namespace object_class
