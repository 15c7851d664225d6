/*
 * Converts resource definitions between JSON and the records a storage holds. On the way in,
 * ParseDefinitions hands windows to ParseWindow and the recursive ParseObject, and images to
 * ParseImage; they read values through Fields, which checks ranges and remembers the keys asked
 * for. A fault at any depth is thrown by fail and becomes the error text in ParseDefinitions. On
 * the way out, DefinitionsToJson writes the same field names, so a field added to one direction
 * needs its twin in the other.
 */
#include "tools/resource_definitions.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <set>
#include <type_traits>

#include "base/utf8.h"
#include "resfile/records/object_class.h"
#include "resfile/records/record_io.h"
#include "resfile/storage_format.h"
#include "tools/code_page_437.h"

using json = nlohmann::ordered_json;

namespace {

// Where a definition is read: the file and the object's path, for the messages, and how deep
// the object lies (a window read by name is at depth 1).
struct Place {
    // Borrowed, not copied: each Place made here, a child's too, refers to the string passed to
    // ParseDefinitions, which outlives the parse.
    const std::string& file;
    std::string object;
    int depth = 1;
};

// Thrown by fail and caught in ParseDefinitions. It is not a std::exception, so a handler for
// those would not stop it on the way up.
struct DefinitionError {
    std::string message;
};

// Never returns, so callers use a value right after the check that guards it. A message reads:
// a.json: object MAIN/OK: field "text": longer than maxLength.
[[noreturn]] void fail(const Place& place, const std::string& field, const std::string& what) {
    throw DefinitionError{place.file + ": object " + place.object + ": field \"" + field +
                          "\": " + what};
}

// An object's fields, each to be taken once; whatever is left over is an unknown field.
class Fields {
public:
    // The JSON object is kept by reference and has to outlive this reader. Its type is checked
    // here once, so the other methods can look up keys without asking again.
    Fields(const json& object, Place place) : object_(object), place_(std::move(place)) {
        if (!object_.is_object()) fail(place_, "", "an object definition must be a JSON object");
    }

    const Place& place() const { return place_; }

    // The key counts as taken even when it is absent, for which the result is null. A field that
    // is allowed but not needed must still be taken, or CheckAllTaken refuses it. The pointer
    // leads into the JSON object and lives as long as that does.
    const json* Take(const char* field) {
        taken_.insert(field);
        auto it = object_.find(field);
        return it == object_.end() ? nullptr : &*it;
    }

    // A 16-bit number, given as a number or as a "0x..." string; `fallback` when absent.
    int16_t Word(const char* field, int16_t fallback = 0) {
        // The range runs from -32768 to 65535, so that a word can be written signed or unsigned.
        // "0x8000" is read as 32768 and stored as -32768, the same 16 bits; 65536 is refused.
        const json* value = Take(field);
        if (value == nullptr) return fallback;
        return static_cast<int16_t>(Number(*value, field, std::numeric_limits<int16_t>::min(),
                                           std::numeric_limits<uint16_t>::max()));
    }

    // Unlike Word this takes no unsigned form: 0xFFFFFFFF is out of range, not -1. It takes the
    // value itself instead of looking it up, so it also serves the elements of arrays.
    int32_t Long(const json& value, const char* field) {
        return static_cast<int32_t>(Number(value, field, std::numeric_limits<int32_t>::min(),
                                           std::numeric_limits<int32_t>::max()));
    }

    // A text, as the code page 437 bytes it is stored as.
    std::string Text(const char* field) {
        // An absent text and an empty one give the same result. What comes back has one byte per
        // character, so the length checks of the callers count characters, not UTF-8 bytes.
        const json* value = Take(field);
        if (value == nullptr) return {};
        if (!value->is_string()) fail(place_, field, "must be a string");
        std::string bytes;
        std::string problem;
        if (!code_page_437::FromUtf8(value->get<std::string>(), bytes, problem)) {
            fail(place_, field, problem);
        }
        return bytes;
    }

    void CheckAllTaken() const {
        // Call this after the last Take. It turns a misspelt or misplaced field into an error
        // naming that field, where it would otherwise be ignored and its default stored.
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            if (taken_.count(it.key()) == 0) fail(place_, it.key(), "unknown field");
        }
    }

private:
    // A number within `low` to `high`. What lies outside, however large (a JSON integer past
    // 64 bits is read as a floating-point number, a "0x..." text past them is clamped), is
    // refused as it was written: it must never wrap round into the field.
    int64_t Number(const json& value, const char* field, int64_t low, int64_t high) {
        int64_t number = 0;
        const auto out_of_range = [&](const std::string& written) {
            fail(place_, field, written + " is out of range");
        };
        // The library also answers true to is_number_integer for unsigned numbers, so this test
        // comes first. Without it a value above the signed 64-bit maximum would turn negative in
        // the cast. Comparing as unsigned works because each `high` passed in is positive.
        if (value.is_number_unsigned()) {
            if (value.get<uint64_t>() > static_cast<uint64_t>(high)) out_of_range(value.dump());
            number = static_cast<int64_t>(value.get<uint64_t>());
        } else if (value.is_number_integer()) {
            number = value.get<int64_t>();
        } else if (value.is_number_float() && std::isfinite(value.get<double>()) &&
                   std::trunc(value.get<double>()) == value.get<double>() &&
                   std::fabs(value.get<double>()) >= 0x1p63) {
            // A whole number of 2^63 or more in size gets the range message. Other floating-point
            // values, 1.5 and also 1.0, go on to "must be a number".
            out_of_range(value.dump());
        } else if (value.is_string()) {
            const std::string text = value.get<std::string>();
            char* end = nullptr;
            errno = 0;
            // Base 0 lets the prefix choose: "0x10" is 16, "10" is 10 and "010" is 8. The end
            // pointer shows whether the whole text was used, and errno, cleared beforehand,
            // whether the result was clamped.
            number = std::strtoll(text.c_str(), &end, 0);
            if (text.empty() || *end != '\0') fail(place_, field, "\"" + text + "\" is no number");
            if (errno == ERANGE) out_of_range("\"" + text + "\"");
        } else {
            fail(place_, field, "must be a number");
        }
        if (number < low || number > high) out_of_range(std::to_string(number));
        return number;
    }

    const json& object_;
    Place place_;
    std::set<std::string> taken_;
};

// Declared ahead because ParseObject and ParseChildren call each other.
void ParseObject(const json& definition, const Place& parent, StoredObject& out);

// Names an object for messages before it is known to be valid, so it accepts a definition of any
// JSON type. The third child of MAIN is "MAIN/OK" when it is named OK and "MAIN/#2" when it has no
// name, counting from 0.
std::string ObjectPath(const Place& parent, const json& definition, size_t index) {
    std::string name(1, '#');
    name += std::to_string(index);
    if (definition.is_object()) {
        auto it = definition.find("name");
        if (it != definition.end() && it->is_string()) name = it->get<std::string>();
    }
    return parent.object.empty() ? name : parent.object + "/" + name;
}

// Called for the classes that can hold children. The depth is checked before the list is looked
// at, so such an object one level too deep is refused even when it has no children. The depth
// grows by one with each call, which also bounds the recursion.
std::vector<StoredObject> ParseChildren(Fields& fields) {
    std::vector<StoredObject> children;
    // The reader refuses records of objects with children nested deeper than this.
    if (fields.place().depth > records::kMaxNesting) {
        fail(fields.place(), "class",
             "nested more than " + std::to_string(records::kMaxNesting) + " deep");
    }
    const json* list = fields.Take("children");
    if (list == nullptr) return children;
    if (!list->is_array()) fail(fields.place(), "children", "must be an array");
    // The callers store the count in a 16-bit childCount; this limit of 32767 keeps their cast
    // exact.
    if (list->size() > static_cast<size_t>(std::numeric_limits<int16_t>::max())) {
        fail(fields.place(), "children", "too many children");
    }
    for (size_t i = 0; i < list->size(); ++i) {
        StoredObject child;
        ParseObject((*list)[i],
                    Place{fields.place().file, ObjectPath(fields.place(), (*list)[i], i),
                          fields.place().depth + 1},
                    child);
        children.push_back(std::move(child));
    }
    return children;
}

// Reads the fields that most classes share. They are looked up by name, so their order in the JSON
// does not matter. Without a region the corners keep the values the record was made with.
void ParseBase(Fields& f, BaseObjectRecord& base) {
    base.numberID = f.Word("numberID");
    base.stringID = f.Text("name");
    if (base.stringID.size() > BaseObjectRecord::kMaxStringID) {
        fail(f.place(), "name", "longer than 32 characters");
    }
    base.objectFlags = f.Word("objectFlags");
    base.objectFlags2 = f.Word("objectFlags2");
    if (const json* region = f.Take("region")) {
        if (!region->is_array() || region->size() != 4) {
            fail(f.place(), "region", "must be [left, top, right, bottom]");
        }
        int16_t* corners[] = {&base.left, &base.top, &base.right, &base.bottom};
        for (size_t i = 0; i < 4; ++i) {
            // Corners are signed coordinates, so they go through Long and a signed check. Word
            // would accept 65535 and store it as -1.
            const int32_t v = f.Long((*region)[i], "region");
            if (v < std::numeric_limits<int16_t>::min() ||
                v > std::numeric_limits<int16_t>::max()) {
                fail(f.place(), "region", std::to_string(v) + " is out of range");
            }
            *corners[i] = static_cast<int16_t>(v);
        }
    }
    base.helpContext = f.Word("helpContext");
    base.extraWord1 = f.Word("extraWord1");
    base.extraWord2 = f.Word("extraWord2");
    base.functionName1 = f.Text("functionName1");
    base.userFunctionName = f.Text("userFunction");
}

void ParseString(Fields& f, StringRecord& string) {
    ParseBase(f, string.base);
    string.stringFlags = f.Word("stringFlags");
    string.maxLength = f.Word("maxLength");
    string.text = f.Text("text");
    // maxLength is a 16-bit word read as unsigned: 0x8000 is stored as -32768 and allows 32768
    // bytes here. When it is absent it is 0, so any text that is not empty is then refused.
    if (string.text.size() > static_cast<uint16_t>(string.maxLength)) {
        fail(f.place(), "text", "longer than maxLength");
    }
}

// A name that becomes a directory entry opened as a stream: what the reader can open.
void CheckObjectName(const Place& place, const char* field, const std::string& name,
                     const char* kind) {
    using storage_format::kMaxStreamName;
    // Applied to windows and images, whose names become entries of the storage; the name of a
    // child object does not pass through here. The name has been converted already, so its length
    // is in stored bytes.
    if (name.empty()) fail(place, field, std::string("a ") + kind + " needs a name");
    if (name.size() > kMaxStreamName) {
        fail(place, field,
             "longer than " + std::to_string(kMaxStreamName) +
                 " characters, the most a stored object's name may have");
    }
    if (name.find(storage_format::kPathSeparator) != std::string::npos) {
        fail(place, field, "holds \"~\", which separates the names of a storage path");
    }
    if (name == "." || name == "..") fail(place, field, "is a directory's own entry");
}

void ParseObject(const json& definition, const Place& place, StoredObject& out) {
    Fields f(definition, place);
    const std::string className = f.Text("class");
    out.classID = object_class::FromName(className);
    // This gives the variant the record type that belongs to the class, and the visit below picks
    // its branch by that type. It has to come first.
    if (!MakeRecordOfClass(out.classID, out.record)) {
        fail(place, "class", "\"" + className + "\" is no window object class");
    }
    std::visit(
        [&](auto& record) {
            using R = std::decay_t<decltype(record)>;
            // A border has no fields beyond its class, so the empty branch makes CheckAllTaken
            // refuse any other. A new record type needs a branch here and one in ObjectToJson:
            // without them the code still compiles, but its fields are unknown when read and
            // dropped when written.
            if constexpr (std::is_same_v<R, BorderRecord>) {
            } else if constexpr (std::is_same_v<R, TitleRecord>) {
                record.text = f.Text("text");
            } else if constexpr (std::is_same_v<R, ButtonRecord>) {
                ParseBase(f, record.base);
                record.buttonFlags = f.Word("buttonFlags");
                record.value = f.Word("value");
                record.storedWord = f.Word("storedWord");
                record.text = f.Text("text");
                record.bitmapName = f.Text("bitmap");
            } else if constexpr (std::is_same_v<R, StringRecord>) {
                ParseString(f, record);
            } else if constexpr (std::is_same_v<R, DateRecord>) {
                // The date, time and integer records each contain a string record, so the shared
                // part, with its maxLength check, is read by ParseString.
                ParseString(f, record.string);
                record.dateFlags = f.Word("dateFlags");
                record.range = f.Text("range");
            } else if constexpr (std::is_same_v<R, TimeRecord>) {
                ParseString(f, record.string);
                record.timeFlags = f.Word("timeFlags");
                record.range = f.Text("range");
            } else if constexpr (std::is_same_v<R, IntegerRecord>) {
                ParseString(f, record.string);
                record.numberFlags = f.Word("numberFlags");
                record.range = f.Text("range");
            } else if constexpr (std::is_same_v<R, IconRecord>) {
                ParseBase(f, record.base);
                record.iconFlags = f.Word("iconFlags");
                record.title = f.Text("title");
                record.imageName = f.Text("image");
            } else if constexpr (std::is_same_v<R, PromptRecord>) {
                ParseBase(f, record.base);
                record.text = f.Text("text");
            } else if constexpr (std::is_same_v<R, ScrollBarRecord>) {
                ParseBase(f, record.base);
                record.scrollFlags = f.Word("scrollFlags");
                if (const json* values = f.Take("scrollValues")) {
                    if (!values->is_array() || values->size() != 3) {
                        fail(place, "scrollValues", "must be an array of three numbers");
                    }
                    for (size_t i = 0; i < 3; ++i) {
                        // The three values are signed words, checked as the corners of a region
                        // are. When the field is absent the record keeps its initial values.
                        const int32_t v = f.Long((*values)[i], "scrollValues");
                        if (v < std::numeric_limits<int16_t>::min() ||
                            v > std::numeric_limits<int16_t>::max()) {
                            fail(place, "scrollValues", std::to_string(v) + " is out of range");
                        }
                        record.scrollValues[i] = static_cast<int16_t>(v);
                    }
                }
            } else if constexpr (std::is_same_v<R, TextRecord>) {
                ParseBase(f, record.base);
                record.maxLength = f.Word("maxLength");
                record.text = f.Text("text");
                if (record.text.size() > static_cast<uint16_t>(record.maxLength)) {
                    fail(place, "text", "longer than maxLength");
                }
                record.windowFlags = f.Word("windowFlags");
                out.children = ParseChildren(f);
                // Counted from the parsed list, so that the count and the children cannot
                // disagree. A "childCount" written in a definition is an unknown field.
                record.childCount = static_cast<int16_t>(out.children.size());
            } else if constexpr (std::is_same_v<R, WindowRecord>) {
                ParseBase(f, record.base);
                record.windowFlags = f.Word("windowFlags");
                record.compareFunctionName = f.Text("compareFunction");
                out.children = ParseChildren(f);
                record.childCount = static_cast<int16_t>(out.children.size());
            }
        },
        out.record);
    // Runs after the visit, when the branch of the class has taken all it knows. A field of
    // another class, such as "range" in a prompt, is reported here.
    f.CheckAllTaken();
}

void ParseWindow(const json& definition, const std::string& file, size_t index, StoredWindow& out) {
    const Place place{file, ObjectPath(Place{file, ""}, definition, index)};
    if (!definition.is_object()) fail(place, "", "a window definition must be a JSON object");
    // The ratios belong to the window entry and not to its object record, so ParseObject does not
    // know the field. They are removed from a copy before it runs; the definition passed in stays
    // as it was.
    json body = definition;
    // Without ratios a window is stored with the display's own: a mini-cell is a tenth of a cell.
    out.ratios = WindowRatios{1, 10, 1, 10};
    if (auto it = body.find("ratios"); it != body.end()) {
        // Used only for reading numbers and for its place in messages. CheckAllTaken is not called
        // on it, because ParseObject makes its own Fields for the rest of the window.
        Fields f(definition, place);
        if (!it->is_array() || it->size() != 4) {
            fail(place, "ratios", "must be [xNumerator, xDenominator, yNumerator, yDenominator]");
        }
        out.ratios.xNumerator = f.Long((*it)[0], "ratios");
        out.ratios.xDenominator = f.Long((*it)[1], "ratios");
        out.ratios.yNumerator = f.Long((*it)[2], "ratios");
        out.ratios.yDenominator = f.Long((*it)[3], "ratios");
        if (out.ratios.xDenominator == 0 || out.ratios.yDenominator == 0) {
            fail(place, "ratios", "a denominator is 0");
        }
        // Erasing ends the life of the iterator, so the four values are read before this.
        body.erase("ratios");
    }
    ParseObject(body, place, out.window);
    // WindowName takes a WindowRecord out of the variant and would throw for another type, so the
    // class is checked before the name.
    if (out.window.classID != object_class::kWindow) fail(place, "class", "must be WINDOW");
    CheckObjectName(place, "name", WindowName(out), "window");
}

// One character of UTF-8 `text`, or false.
bool OneCharacter(const std::string& text, char32_t& character) {
    std::u32string characters;
    // One code point counts as one character, however many bytes it has in UTF-8. Empty text and a
    // letter followed by a combining mark are refused.
    if (!base::decode_utf8(text, characters) || characters.size() != 1) return false;
    character = characters[0];
    return true;
}

// The number may also be a string, as with other fields: "0xFF" gives 255. Both -1 and 256 are
// refused, so the cast loses nothing.
uint8_t PixelByte(Fields& f, const json& value, const char* field) {
    const int32_t v = f.Long(value, field);
    if (v < 0 || v > 255) fail(f.place(), field, std::to_string(v) + " is no pixel byte");
    return static_cast<uint8_t>(v);
}

// The rows of an image given as characters of `colors`.
std::vector<std::vector<uint8_t>> ColorRows(Fields& f, const json& map, const json& rows) {
    const Place& place = f.place();
    // The legend is complete before any row is read. With "." for 255 and "1" for 1, the row ".1."
    // becomes 255, 1, 255. Two characters may stand for the same colour. The characters themselves
    // are not stored, so they need not be in code page 437.
    std::map<char32_t, uint8_t> colors;
    if (!map.is_object()) fail(place, "colors", "must map characters to colours");
    for (auto it = map.begin(); it != map.end(); ++it) {
        char32_t c = 0;
        if (!OneCharacter(it.key(), c)) {
            fail(place, "colors", "key \"" + it.key() + "\" is not one character");
        }
        colors[c] = PixelByte(f, it.value(), "colors");
    }
    if (!rows.is_array()) fail(place, "rows", "must be an array of strings");
    std::vector<std::vector<uint8_t>> lines;
    for (const json& row : rows) {
        std::u32string characters;
        if (!row.is_string() || !base::decode_utf8(row.get<std::string>(), characters)) {
            fail(place, "rows", "every row must be a string");
        }
        std::vector<uint8_t>& line = lines.emplace_back();
        for (char32_t c : characters) {
            auto color = colors.find(c);
            if (color == colors.end()) {
                fail(place, "rows", "character '" + base::encode_utf8(c) + "' is not in colors");
            }
            line.push_back(color->second);
        }
    }
    // The rows may still differ in length; ParseImage compares them, for both ways of giving an
    // image.
    return lines;
}

// The rows of an image given as numbers.
std::vector<std::vector<uint8_t>> PixelRows(Fields& f, const json& pixels) {
    if (!pixels.is_array()) fail(f.place(), "pixels", "must be an array of rows of numbers");
    std::vector<std::vector<uint8_t>> lines;
    for (const json& row : pixels) {
        if (!row.is_array()) fail(f.place(), "pixels", "every row must be an array of numbers");
        std::vector<uint8_t>& line = lines.emplace_back();
        // The numbers are checked one by one; an empty row gives an empty line.
        for (const json& value : row) line.push_back(PixelByte(f, value, "pixels"));
    }
    return lines;
}

// Brings both notations to one list of byte rows, settles the width and height, and then joins the
// rows into the flat pixel array. The name in messages starts with the section, as in "bitmaps
// LOGO", because a bitmap and an icon may share a name.
void ParseImage(const json& definition, const std::string& file, const std::string& kind,
                size_t index, NamedImage& out) {
    Place place{file, kind + " " + ObjectPath(Place{file, ""}, definition, index)};
    Fields f(definition, place);
    out.name = f.Text("name");
    CheckObjectName(place, "name", out.name, "image");
    // All three are taken before the notation is chosen, so that giving both gets the message
    // about the choice and not one about an unknown field.
    const json* colors = f.Take("colors");
    const json* rows = f.Take("rows");
    const json* pixels = f.Take("pixels");
    std::vector<std::vector<uint8_t>> lines;
    if (pixels != nullptr) {
        if (colors != nullptr || rows != nullptr) {
            fail(place, "pixels", "give either pixels or colors and rows");
        }
        lines = PixelRows(f, *pixels);
    } else {
        if (colors == nullptr) fail(place, "colors", "must map characters to colours");
        if (rows == nullptr) fail(place, "rows", "must be an array of strings");
        lines = ColorRows(f, *colors, *rows);
    }
    // Width and height follow from the rows; given, they must agree (an image without rows
    // still has a width).
    constexpr int32_t kMost = std::numeric_limits<int16_t>::max();
    const json* width = f.Take("width");
    const json* height = f.Take("height");
    const char* rowsField = pixels != nullptr ? "pixels" : "rows";
    // The width comes from the first row, cut off at 32768, one past the limit. A longer row thus
    // fits the 32-bit type and still fails the size check below.
    int32_t w =
        lines.empty() ? 0 : static_cast<int32_t>(std::min<size_t>(lines[0].size(), kMost + 1));
    if (width != nullptr) {
        const int32_t given = f.Long(*width, "width");
        if (given < 0 || given > kMost) {
            fail(place, "width", std::to_string(given) + " is out of range");
        }
        if (!lines.empty() && given != w) fail(place, "width", "differs from the rows");
        w = given;
    }
    if (height != nullptr && f.Long(*height, "height") != static_cast<int64_t>(lines.size())) {
        fail(place, "height", "differs from the number of rows");
    }
    // Both sizes are checked before they are narrowed to 16 bits at the end, so those casts keep
    // their values.
    if (w > kMost || lines.size() > static_cast<size_t>(kMost)) fail(place, rowsField, "too large");
    // The stored pixels carry no row marks: the pixel at x, y is found at y * width + x. One short
    // row would shift all rows after it, so each must have the full width.
    for (const std::vector<uint8_t>& line : lines) {
        if (line.size() != static_cast<size_t>(w)) {
            fail(place, rowsField, "every row must hold " + std::to_string(w) + " pixels");
        }
        out.image.pixels.insert(out.image.pixels.end(), line.begin(), line.end());
    }
    // An image object holds its width, height and pixels, and no object holds more than this.
    if (out.image.pixels.size() + 4 > static_cast<size_t>(storage_format::kMaxObjectBytes)) {
        fail(place, rowsField, "too many pixels for one stored object");
    }
    out.image.width = static_cast<int16_t>(w);
    out.image.height = static_cast<int16_t>(lines.size());
    f.CheckAllTaken();
}

// ---- Writing ----

json Utf8(const std::string& bytes) { return code_page_437::ToUtf8(bytes); }

// The value passes through uint16_t so that a negative one does not widen to eight digits: -32768
// gives "0x8000", which Word reads back as the same bits. Six characters and the terminator fit
// the buffer.
std::string Hex(int16_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(static_cast<uint16_t>(value)));
    return text;
}

json ObjectToJson(const StoredObject& object);

// The order of the children is kept, and an object without any gives an empty array.
json ChildrenToJson(const StoredObject& object) {
    json children = json::array();
    for (const StoredObject& child : object.children) children.push_back(ObjectToJson(child));
    return children;
}

// The counterpart of ParseBase. Keys appear in the output in the order they are assigned here.
// Flags are written as hex strings and the other words as signed decimals; Word reads both forms.
void BaseToJson(const BaseObjectRecord& base, json& out) {
    out["name"] = Utf8(base.stringID);
    out["numberID"] = base.numberID;
    out["objectFlags"] = Hex(base.objectFlags);
    out["objectFlags2"] = Hex(base.objectFlags2);
    out["region"] = {base.left, base.top, base.right, base.bottom};
    out["helpContext"] = base.helpContext;
    out["extraWord1"] = base.extraWord1;
    out["extraWord2"] = base.extraWord2;
    out["functionName1"] = Utf8(base.functionName1);
    out["userFunction"] = Utf8(base.userFunctionName);
}

void StringToJson(const StringRecord& string, json& out) {
    BaseToJson(string.base, out);
    out["stringFlags"] = Hex(string.stringFlags);
    // Written as the signed word: a limit of 40000 appears as -25536, and reading it back restores
    // the same 16 bits.
    out["maxLength"] = string.maxLength;
    out["text"] = Utf8(string.text);
}

// The counterpart of ParseObject: each branch writes the fields that the branch for the same
// record type reads there. childCount is left out, since it is counted again on reading.
json ObjectToJson(const StoredObject& object) {
    json out;
    out["class"] = std::string(object_class::Name(object.classID));
    std::visit(
        [&](const auto& record) {
            using R = std::decay_t<decltype(record)>;
            if constexpr (std::is_same_v<R, BorderRecord>) {
            } else if constexpr (std::is_same_v<R, TitleRecord>) {
                out["text"] = Utf8(record.text);
            } else if constexpr (std::is_same_v<R, ButtonRecord>) {
                BaseToJson(record.base, out);
                out["buttonFlags"] = Hex(record.buttonFlags);
                out["value"] = record.value;
                out["storedWord"] = record.storedWord;
                out["text"] = Utf8(record.text);
                out["bitmap"] = Utf8(record.bitmapName);
            } else if constexpr (std::is_same_v<R, StringRecord>) {
                StringToJson(record, out);
            } else if constexpr (std::is_same_v<R, DateRecord>) {
                StringToJson(record.string, out);
                out["dateFlags"] = Hex(record.dateFlags);
                out["range"] = Utf8(record.range);
            } else if constexpr (std::is_same_v<R, TimeRecord>) {
                StringToJson(record.string, out);
                out["timeFlags"] = Hex(record.timeFlags);
                out["range"] = Utf8(record.range);
            } else if constexpr (std::is_same_v<R, IntegerRecord>) {
                StringToJson(record.string, out);
                out["numberFlags"] = Hex(record.numberFlags);
                out["range"] = Utf8(record.range);
            } else if constexpr (std::is_same_v<R, IconRecord>) {
                BaseToJson(record.base, out);
                out["iconFlags"] = Hex(record.iconFlags);
                out["title"] = Utf8(record.title);
                out["image"] = Utf8(record.imageName);
            } else if constexpr (std::is_same_v<R, PromptRecord>) {
                BaseToJson(record.base, out);
                out["text"] = Utf8(record.text);
            } else if constexpr (std::is_same_v<R, ScrollBarRecord>) {
                BaseToJson(record.base, out);
                out["scrollFlags"] = Hex(record.scrollFlags);
                out["scrollValues"] = record.scrollValues;
            } else if constexpr (std::is_same_v<R, TextRecord>) {
                BaseToJson(record.base, out);
                out["maxLength"] = record.maxLength;
                out["text"] = Utf8(record.text);
                out["windowFlags"] = Hex(record.windowFlags);
                out["children"] = ChildrenToJson(object);
            } else if constexpr (std::is_same_v<R, WindowRecord>) {
                BaseToJson(record.base, out);
                out["windowFlags"] = Hex(record.windowFlags);
                out["compareFunction"] = Utf8(record.compareFunctionName);
                out["children"] = ChildrenToJson(object);
            }
        },
        object.record);
    return out;
}

// A dumped image: its pixel bytes as characters (colours 0-15 as hex digits, transparent as
// '.', any other byte a further character in order of appearance), or as numbers when it holds
// more distinct bytes than there are such characters.
json ImageToJson(const NamedImage& named) {
    // These must not overlap the hex digits or ".", or two bytes would share a character and the
    // rows could not be read back. That is why the letters start at g and G. The 60 characters
    // here bring the most distinct bytes an image can have as text to 77.
    static const std::string kSpare =
        "ghijklmnopqrstuvwxyzGHIJKLMNOPQRSTUVWXYZ!#$%&*+-/:;<=>?@^_~|";
    const ImageRecord& image = named.image;
    std::map<uint8_t, char> chars;
    size_t spare = 0;
    bool asCharacters = true;
    // The whole image is looked through before a row is written, because one byte too many changes
    // the notation of all rows. The bytes 20, 255, 3, 20, 17 get "g", ".", "3", "g" and "h".
    for (uint8_t pixel : image.pixels) {
        if (chars.count(pixel) != 0) continue;
        if (pixel < 16) {
            chars[pixel] = "0123456789abcdef"[pixel];
        } else if (pixel == 0xFF) {
            chars[pixel] = '.';
        } else if (spare < kSpare.size()) {
            chars[pixel] = kSpare[spare++];
        } else {
            // The map is incomplete from here on; the numeric notation below does not use it.
            asCharacters = false;
            break;
        }
    }
    json out;
    out["name"] = code_page_437::ToUtf8(named.name);
    out["width"] = image.width;
    out["height"] = image.height;
    // A negative size counts as 0 for the loop, while the fields above show it as stored.
    const auto width = static_cast<size_t>(std::max<int16_t>(image.width, 0));
    const auto height = static_cast<size_t>(std::max<int16_t>(image.height, 0));
    json rows = json::array();
    for (size_t y = 0; y < height; ++y) {
        // The pixel array must hold at least width times height bytes, as ParseImage ensures for
        // the images it builds; the slice itself is not checked.
        const auto begin = image.pixels.begin() + static_cast<std::ptrdiff_t>(y * width);
        const std::vector<uint8_t> line(begin, begin + static_cast<std::ptrdiff_t>(width));
        if (asCharacters) {
            std::string row;
            for (uint8_t pixel : line) row += chars[pixel];
            rows.push_back(row);
        } else {
            rows.push_back(line);
        }
    }
    if (asCharacters) {
        json colors = json::object();
        // The map is ordered by byte, so the legend lists the colours in rising order, not in
        // order of appearance.
        for (const auto& [pixel, c] : chars) colors[std::string(1, c)] = pixel;
        out["colors"] = colors;
        out["rows"] = rows;
    } else {
        out["pixels"] = rows;
    }
    return out;
}

// A missing section is no error and adds nothing. Images are appended to `out` one at a time, each
// after it has passed all checks.
void ParseImages(const json& document, const char* key, const std::string& file,
                 std::vector<NamedImage>& out) {
    auto it = document.find(key);
    if (it == document.end()) return;
    if (!it->is_array()) fail(Place{file, key}, key, "must be an array");
    for (size_t i = 0; i < it->size(); ++i) {
        NamedImage image;
        ParseImage((*it)[i], file, key, i, image);
        out.push_back(std::move(image));
    }
}

}  // namespace

// Throws std::bad_variant_access when the record is not a WindowRecord. The reference leads into
// the window and is valid as long as that is unchanged.
const std::string& WindowName(const StoredWindow& window) {
    return std::get<WindowRecord>(window.window.record).base.stringID;
}

// Results are appended to `out`, so rescomp can gather several files into one set of definitions.
// After a failure, what was read before the fault stays there. `error` is written only on failure;
// rescomp tells success by finding it still empty.
bool ParseDefinitions(const json& document, const std::string& file, ResourceDefinitions& out,
                      std::string& error) {
    try {
        if (!document.is_object()) fail(Place{file, "(document)"}, "", "must be a JSON object");
        // The keys are checked before any section is read, so a misspelt section name is reported
        // with nothing added to `out`.
        for (auto it = document.begin(); it != document.end(); ++it) {
            if (it.key() != "windows" && it.key() != "bitmaps" && it.key() != "icons") {
                fail(Place{file, "(document)"}, it.key(), "unknown field");
            }
        }
        if (auto it = document.find("windows"); it != document.end()) {
            if (!it->is_array()) fail(Place{file, "(document)"}, "windows", "must be an array");
            for (size_t i = 0; i < it->size(); ++i) {
                StoredWindow window;
                ParseWindow((*it)[i], file, i, window);
                out.windows.push_back(std::move(window));
            }
        }
        ParseImages(document, "bitmaps", file, out.bitmaps);
        ParseImages(document, "icons", file, out.icons);
        return true;
    } catch (const DefinitionError& e) {
        error = e.message;
        return false;
    }
}

json DefinitionsToJson(const ResourceDefinitions& definitions) {
    json out;
    json windows = json::array();
    for (const StoredWindow& window : definitions.windows) {
        json w;
        w["ratios"] = {window.ratios.xNumerator, window.ratios.xDenominator,
                       window.ratios.yNumerator, window.ratios.yDenominator};
        const json object = ObjectToJson(window.window);
        // The object's fields are copied beside "ratios" into one flat object, the shape that
        // ParseWindow takes apart again.
        for (auto it = object.begin(); it != object.end(); ++it) w[it.key()] = it.value();
        windows.push_back(w);
    }
    out["windows"] = windows;
    // Each of the three sections is written even when it is empty, so the output has the same
    // shape for every storage.
    json bitmaps = json::array();
    for (const NamedImage& image : definitions.bitmaps) bitmaps.push_back(ImageToJson(image));
    out["bitmaps"] = bitmaps;
    json icons = json::array();
    for (const NamedImage& image : definitions.icons) icons.push_back(ImageToJson(image));
    out["icons"] = icons;
    return out;
}
