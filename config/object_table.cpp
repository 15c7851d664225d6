#include "config/name_tables.h"

#include "platform/toolkit/border.h"
#include "platform/toolkit/button.h"
#include "platform/toolkit/date_field.h"
#include "platform/toolkit/icon.h"
#include "platform/toolkit/integer_field.h"
#include "platform/toolkit/prompt.h"
#include "platform/toolkit/scroll_bar.h"
#include "platform/toolkit/string_field.h"
#include "platform/toolkit/time_field.h"
#include "platform/toolkit/title.h"
#include "platform/toolkit/vt_list.h"
#include "platform/toolkit/window.h"

// Sorted by name, as the toolkit's window store expects.
const NameTableEntry object_table[] = {
    {ID_BORDER, Border::New, "BORDER", 0},
    {ID_BUTTON, Button::New, "BUTTON", 0},
    {ID_DATE, DateField::New, "DATE", 0},
    {ID_ICON, Icon::New, "ICON", 0},
    {ID_INTEGER, IntegerField::New, "INTEGER", 0},
    {ID_PROMPT, Prompt::New, "PROMPT", 0},
    {ID_SCROLL_BAR, ScrollBar::New, "SCROLL_BAR", 0},
    {ID_STRING, StringField::New, "STRING", 0},
    {ID_TIME, TimeField::New, "TIME", 0},
    {ID_TITLE, Title::New, "TITLE", 0},
    {ID_VT_LIST, VtList::New, "VT_LIST", 0},
    {ID_WINDOW, Window::New, "WINDOW", 0},
    {-1, nullptr, nullptr, 0},
};
