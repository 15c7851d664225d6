/*
 * Keeps the program's two tables and searches them for the record readers. Both searches run to
 * the first row without a function, so a table lacking that row would be read past its end. Names
 * give the first match, class ids the last.
 */
#include "platform/toolkit/name_table.h"

#include "base/ascii_case.h"

namespace {
const NameTableEntry* object_table_in_use = nullptr;
const NameTableEntry* user_table_in_use = nullptr;
}  // namespace

void SetObjectTable(const NameTableEntry* table) { object_table_in_use = table; }
void SetUserTable(const NameTableEntry* table) { user_table_in_use = table; }
const NameTableEntry* ObjectTable() { return object_table_in_use; }
const NameTableEntry* UserTable() { return user_table_in_use; }

UserFunction FindUserFunction(const char* name) {
    if (name == nullptr || *name == '\0' || user_table_in_use == nullptr) return nullptr;
    for (const NameTableEntry* row = user_table_in_use; !row->function.empty(); ++row) {
        // The first matching name ends the search, even if its row holds a constructor and so
        // gives null.
        if (row->name && base::equal_ignoring_case(row->name, name)) return row->function.user();
    }
    return nullptr;
}

ObjectConstructor FindObjectConstructor(int16_t classID) {
    ObjectConstructor found = nullptr;
    if (object_table_in_use == nullptr) return nullptr;
    // Every matching row is taken; the last one made is the result.
    for (const NameTableEntry* row = object_table_in_use; !row->function.empty(); ++row) {
        // A row without a constructor does not displace an earlier find.
        if (row->value == classID && row->function.constructor())
            found = row->function.constructor();
    }
    return found;
}
