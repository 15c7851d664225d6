// The constructors from storage of every class (the functions of the object tables), and the
// reading of the records they share: the base object record and the window record.
#include <memory>

#include "platform/toolkit/border.h"
#include "platform/toolkit/button.h"
#include "platform/toolkit/date_field.h"
#include "platform/toolkit/display.h"
#include "platform/toolkit/icon.h"
#include "platform/toolkit/integer_field.h"
#include "platform/toolkit/loader.h"
#include "platform/toolkit/name_table.h"
#include "platform/toolkit/prompt.h"
#include "platform/toolkit/scroll_bar.h"
#include "platform/toolkit/string_field.h"
#include "platform/toolkit/text_field.h"
#include "platform/toolkit/time_field.h"
#include "platform/toolkit/title.h"
#include "platform/toolkit/vt_list.h"
#include "resfile/records/button_record.h"
#include "resfile/records/date_record.h"
#include "resfile/records/icon_record.h"
#include "resfile/records/integer_record.h"
#include "resfile/records/prompt_record.h"
#include "resfile/records/record_io.h"
#include "resfile/records/scroll_bar_record.h"
#include "resfile/records/string_record.h"
#include "resfile/records/text_record.h"
#include "resfile/records/time_record.h"
#include "resfile/records/title_record.h"
#include "resfile/records/window_record.h"
#include "resfile/ui_storage.h"

// Names are resolved against the user table in force at this moment; a table set later does not
// change objects already read. An empty or unknown name leaves a null function, while the name
// itself is kept.
void WindowObject::ReadBase(const BaseObjectRecord& record) {
    numberID = record.numberID;
    stringID = record.stringID;
    objectFlags = static_cast<uint16_t>(record.objectFlags);
    objectFlags2 = static_cast<uint16_t>(record.objectFlags2);
    helpContext = record.helpContext;
    extraWord1 = record.extraWord1;
    extraWord2 = record.extraWord2;
    functionName1 = record.functionName1;
    userFunctionName = record.userFunctionName;
    function1 = FindUserFunction(functionName1.c_str());
    userFunction_ = FindUserFunction(userFunctionName.c_str());
    // Uses the ratios in effect now, and needs objectFlags assigned above, since WOF_MINICELL is
    // passed on to the conversion.
    relative = DisplayUnits::Current().StoredToPixels(record.left, record.top, record.right,
                                                      record.bottom, objectFlags & WOF_MINICELL);
}

namespace {

// Reads `count` child entries into `parent`; false (with "Unknown window object." reported)
// at the first entry that gives no object, or after a nested window or text whose own record
// stopped (it stays, part-filled; the stream is no longer at a child entry).
bool ReadChildren(Window& parent, int count, UI_STORAGE& storage, STORAGE_STREAM& stream) {
    // A count of zero or less reads nothing and succeeds.
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<WindowObject> child = NewObjectByID(nullptr, &storage, &stream);
        if (!child) {
            parent.ReportError(kUnknownObject, nullptr);
            return false;
        }
        // Taken before the move below, after which `child` is null.
        const bool cut = (child->status & WOS_ERROR) != 0;
        // A cut child is added as well, so what it managed to read stays in the window and is
        // owned by it.
        parent.AddChild(std::move(child));
        if (cut) {
            // Marks the parent in turn. Its own parent then finds it cut, and so the error travels
            // outwards until the outermost window's reading stops.
            parent.ReportError(kUnknownObject, nullptr);
            return false;
        }
    }
    return true;
}

}  // namespace

// Reads in the order of the record: head, child entries, tail. Children that are windows come back
// here through NewObjectByID and Window::New, all on the same stream, so each level must consume
// exactly its own record. On failure the parts already read stay in the window, and false is
// returned with the error reported.
bool Window::ReadRecord(UI_STORAGE& storage, STORAGE_STREAM& stream) {
    // Held for the whole method so that it spans the nested reads of the children. A refusal by
    // the guard is handled like an unreadable head, before anything is read.
    records::NestingGuard nesting(stream);
    WindowRecord record;
    if (!nesting.ok() || ReadWindowHead(stream, record) != 0) {
        ReportError(kUnknownObject, nullptr);
        return false;
    }
    ReadBase(record.base);
    if (!ReadChildren(*this, record.childCount, storage, stream)) return false;
    // The tail follows the last child, so it can be found only when every child was read to its
    // end. The window flags and the compare function come from it and keep their constructed
    // values in a window cut short.
    if (ReadWindowTail(stream, record) != 0) {
        ReportError(kUnknownObject, nullptr);
        return false;
    }
    windowFlags = static_cast<uint16_t>(record.windowFlags);
    compareFunctionName = record.compareFunctionName;
    compareFunction = FindUserFunction(compareFunctionName.c_str());
    return true;
}

std::unique_ptr<WindowObject> Window::New(const char* name, UI_STORAGE* storage,
                                          STORAGE_STREAM* stream) {
    // Without a stream a name is loaded as a whole window, which reports its failures in its
    // status; null comes back only when there is no name either.
    if (stream == nullptr) return name ? LoadWindow(name, storage, nullptr) : nullptr;
    if (storage == nullptr) return nullptr;
    auto window = std::make_unique<Window>(ID_WINDOW);
    // A window cut short keeps what it read; its error status stops its parent's record too.
    window->ReadRecord(*storage, *stream);
    return window;
}

std::unique_ptr<WindowObject> VtList::New(const char*, UI_STORAGE* storage,
                                          STORAGE_STREAM* stream) {
    if (stream == nullptr || storage == nullptr) return nullptr;
    // The place given here is provisional; the one in the record replaces it.
    auto list = std::make_unique<VtList>(0, 0, 1, 1);
    // The result is not needed: a list cut short is still returned, and ReadChildren looks at its
    // status.
    list->ReadRecord(*storage, *stream);
    return list;
}

// Follows the same head, children, tail order as Window::ReadRecord, but a head that cannot be
// read gives null, so the parent gets no child at all. A failure after the head returns the field
// part-filled and with its error reported.
std::unique_ptr<WindowObject> TextField::New(const char*, UI_STORAGE* storage,
                                             STORAGE_STREAM* stream) {
    if (stream == nullptr || storage == nullptr) return nullptr;
    records::NestingGuard nesting(*stream);
    TextRecord record;
    if (!nesting.ok() || ReadTextHead(*stream, record) != 0) return nullptr;
    auto text =
        std::make_unique<TextField>(0, 0, 1, 1, record.text.c_str(), record.maxLength, 0, 0);
    text->ReadBase(record.base);
    text->maxLength = record.maxLength;
    text->SetText(record.text.c_str());
    // ReadChildren has already reported the error on the text, so the enclosing window will see it
    // as cut.
    if (!ReadChildren(*text, record.childCount, *storage, *stream)) return text;
    if (ReadTextTail(*stream, record) != 0) {
        text->ReportError(kUnknownObject, nullptr);
        return text;
    }
    text->windowFlags = static_cast<uint16_t>(record.windowFlags);
    return text;
}

// Takes nothing from the stream: a border's entry is its class id alone, and the next entry
// follows directly. Reading even one word here would put the following entries out of step.
std::unique_ptr<WindowObject> Border::New(const char*, UI_STORAGE*, STORAGE_STREAM*) {
    return std::make_unique<Border>(0);
}

std::unique_ptr<WindowObject> Title::New(const char*, UI_STORAGE*, STORAGE_STREAM* stream) {
    if (stream == nullptr) return nullptr;
    TitleRecord record;
    if (ReadRecord(*stream, record) != 0) return nullptr;
    // Only the text is taken from the record; place and flags stay as the constructor sets them.
    return std::make_unique<Title>(record.text.c_str());
}

std::unique_ptr<WindowObject> Prompt::New(const char*, UI_STORAGE*, STORAGE_STREAM* stream) {
    if (stream == nullptr) return nullptr;
    PromptRecord record;
    if (ReadRecord(*stream, record) != 0) return nullptr;
    auto prompt = std::make_unique<Prompt>(0, 0, record.text.c_str());
    // Comes after construction, so that the stored place and flags replace those the constructor
    // set.
    prompt->ReadBase(record.base);
    return prompt;
}

// The constructor gets the text, flags and value, and the base record then overwrites the
// provisional place. An unreadable record gives null, which ends the reading of the parent's
// children.
std::unique_ptr<WindowObject> Button::New(const char*, UI_STORAGE* storage,
                                          STORAGE_STREAM* stream) {
    if (stream == nullptr) return nullptr;
    ButtonRecord record;
    if (ReadRecord(*stream, record) != 0) return nullptr;
    auto button = std::make_unique<Button>(0, 0, 1, record.text.c_str(),
                                           static_cast<uint16_t>(record.buttonFlags), 0, nullptr,
                                           record.value, nullptr);
    button->ReadBase(record.base);
    button->bitmapName = record.bitmapName;
    // The bitmap from the window's own storage, failing that from the default storage.
    button->ReadBitmap(storage);
    button->ReadBitmap(DefaultStorage());
    // Must follow ReadBase, which sets the place. The bottom is inclusive: a top of 10 and a
    // natural height of 20 give 10 + 20 - 1 = 29. The stored bottom is dropped; the other three
    // sides stay.
    if (button->buttonFlags & BTF_AUTO_SIZE) {
        button->relative.bottom = button->relative.top + button->NaturalHeight() - 1;
    }
    return button;
}

std::unique_ptr<WindowObject> Icon::New(const char*, UI_STORAGE* storage, STORAGE_STREAM* stream) {
    if (stream == nullptr) return nullptr;
    IconRecord record;
    if (ReadRecord(*stream, record) != 0) return nullptr;
    auto icon = std::make_unique<Icon>(0, 0, nullptr, record.title.c_str(),
                                       static_cast<uint16_t>(record.iconFlags), 0);
    icon->ReadBase(record.base);
    icon->imageName = record.imageName;
    // The same order as for a button's bitmap: the storage being loaded first, then the default
    // one.
    icon->ReadImage(storage);
    icon->ReadImage(DefaultStorage());
    return icon;
}

std::unique_ptr<WindowObject> ScrollBar::New(const char*, UI_STORAGE*, STORAGE_STREAM* stream) {
    if (stream == nullptr) return nullptr;
    ScrollBarRecord record;
    if (ReadRecord(*stream, record) != 0) return nullptr;
    auto bar = std::make_unique<ScrollBar>(0, 0, 1, 1, static_cast<uint16_t>(record.scrollFlags));
    bar->ReadBase(record.base);
    // The values are only kept here as read; this constructor does not apply them to the bar.
    bar->storedValues = record.scrollValues;
    return bar;
}

// The part shared by string, date, time and integer fields, whose records each hold a string
// record. The text is stored as it was read, without being cut to maxLength here.
void StringField::TakeRecord(const StringRecord& record) {
    ReadBase(record.base);
    stringFlags = static_cast<uint16_t>(record.stringFlags);
    maxLength = record.maxLength;
    text_ = record.text;
}

std::unique_ptr<WindowObject> StringField::New(const char*, UI_STORAGE*, STORAGE_STREAM* stream) {
    if (stream == nullptr) return nullptr;
    StringRecord record;
    if (ReadRecord(*stream, record) != 0) return nullptr;
    // Built empty, since TakeRecord then fills in text, length, flags and place together.
    auto field = std::make_unique<StringField>(0, 0, 1, "", 0, 0, 0);
    field->TakeRecord(record);
    return field;
}

std::unique_ptr<WindowObject> DateField::New(const char*, UI_STORAGE*, STORAGE_STREAM* stream) {
    if (stream == nullptr) return nullptr;
    DateRecord record;
    if (ReadRecord(*stream, record) != 0) return nullptr;
    auto field = std::make_unique<DateField>();
    field->TakeRecord(record.string);
    field->dateFlags = static_cast<uint16_t>(record.dateFlags);
    field->range = record.range;
    // The date comes from the same stored text the field shows; the record is not asked for a
    // separate date value.
    field->date.ImportDateText(record.string.text.c_str());
    return field;
}

std::unique_ptr<WindowObject> TimeField::New(const char*, UI_STORAGE*, STORAGE_STREAM* stream) {
    if (stream == nullptr) return nullptr;
    TimeRecord record;
    if (ReadRecord(*stream, record) != 0) return nullptr;
    auto field = std::make_unique<TimeField>();
    field->TakeRecord(record.string);
    field->timeFlags = static_cast<uint16_t>(record.timeFlags);
    field->range = record.range;
    // As with a date, the value is parsed from the stored text after TakeRecord has kept that text
    // for display.
    field->time.ImportTimeText(record.string.text.c_str());
    return field;
}

std::unique_ptr<WindowObject> IntegerField::New(const char*, UI_STORAGE*, STORAGE_STREAM* stream) {
    if (stream == nullptr) return nullptr;
    IntegerRecord record;
    if (ReadRecord(*stream, record) != 0) return nullptr;
    auto field = std::make_unique<IntegerField>();
    field->TakeRecord(record.string);
    field->numberFlags = static_cast<uint16_t>(record.numberFlags);
    field->range = record.range;
    // The number is likewise parsed from the text, so the shown digits and the value start from
    // one source.
    field->number = ParseNumber(record.string.text.c_str());
    return field;
}

// A class needs a row here, or in the program's own table, to be read as a child: without one
// NewObjectByID gives null and its parent stops reading. New rows go before the last, whose null
// function, not its -1, ends the searches. Two rows with the same id would leave the later one in
// effect.
const NameTableEntry toolkit_object_table[] = {
    {ID_BORDER, &Border::New, "BORDER", 0},
    {ID_BUTTON, &Button::New, "BUTTON", 0},
    {ID_DATE, &DateField::New, "DATE", 0},
    {ID_ICON, &Icon::New, "ICON", 0},
    {ID_INTEGER, &IntegerField::New, "INTEGER", 0},
    {ID_PROMPT, &Prompt::New, "PROMPT", 0},
    {ID_SCROLL_BAR, &ScrollBar::New, "SCROLL_BAR", 0},
    {ID_STRING, &StringField::New, "STRING", 0},
    {ID_TEXT, &TextField::New, "TEXT", 0},
    {ID_TIME, &TimeField::New, "TIME", 0},
    {ID_TITLE, &Title::New, "TITLE", 0},
    {ID_VT_LIST, &VtList::New, "VT_LIST", 0},
    {ID_WINDOW, &Window::New, "WINDOW", 0},
    {-1, nullptr, nullptr, 0},
};
