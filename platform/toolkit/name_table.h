// The two name tables every program gives the toolkit: `object_table` (class ids to the
// constructors from storage) and `user_table` (handler names to user functions). Both are
// arrays of NameTableEntry ended by a row without a function (value -1). The program owns
// the arrays; the toolkit holds a reference to each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/toolkit/window_object.h"

class UI_STORAGE;
class STORAGE_STREAM;

// A class's constructor from storage: (no name, the storage, the stream) reads the record.
using ObjectConstructor = std::unique_ptr<WindowObject> (*)(const char* name, UI_STORAGE* storage,
                                                            STORAGE_STREAM* stream);

// The function of a row: a constructor (object_table), a user function (user_table) or none.
class TableFunction {
public:
    constexpr TableFunction() = default;
    constexpr TableFunction(std::nullptr_t) {}  // NOLINT: the end row reads {-1, nullptr, ...}
    constexpr TableFunction(ObjectConstructor f) : constructor_(f) {}  // NOLINT
    constexpr TableFunction(UserFunction f) : user_(f) {}              // NOLINT
    constexpr ObjectConstructor constructor() const { return constructor_; }
    constexpr UserFunction user() const { return user_; }
    constexpr bool empty() const { return constructor_ == nullptr && user_ == nullptr; }

private:
    ObjectConstructor constructor_ = nullptr;
    UserFunction user_ = nullptr;
};

struct NameTableEntry {
    int16_t value;           // class id (object_table), 0 (user_table), -1 in the last row
    TableFunction function;  // none in the last row
    const char* name;        // class or function name; none in the last row
    uint16_t flags;          // 0; the toolkit's window store sets 1 in rows it writes
};

// Hands the toolkit the program's tables (null: none). They must stay valid while used.
void SetObjectTable(const NameTableEntry* table);
void SetUserTable(const NameTableEntry* table);
const NameTableEntry* ObjectTable();
const NameTableEntry* UserTable();

// The user function whose row's name equals `name` (ASCII case ignored), scanning from the
// first row to the first row without a function; null when `name` is empty or in no row.
UserFunction FindUserFunction(const char* name);
// The constructor of the last row whose value is `classID`; null when none.
ObjectConstructor FindObjectConstructor(int16_t classID);

// The object table of every class the toolkit has, sorted by name (tests, tools).
extern const NameTableEntry toolkit_object_table[];
