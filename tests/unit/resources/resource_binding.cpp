/*
 * Walks the object tree of each window in a resource file and collects a line for every class or
 * function name the given tables lack. CheckResourceBinding reads the file, installs the user
 * table for the length of the walk and puts the earlier one back. Check recurses through the
 * children and passes the growing path down, so a message shows where the object sits.
 */
#include "tests/unit/resources/resource_binding.h"

#include <variant>

#include "tools/resource_storage.h"

namespace {

// The branch is picked at compile time for each record type: its own base, the base inside its
// string part, or null. A record type that keeps its base elsewhere also gets null, and Check then
// skips its function names. The pointer refers into `record` and lives no longer than it.
const BaseObjectRecord* BaseOf(const ObjectRecord& record) {
    return std::visit(
        [](const auto& r) -> const BaseObjectRecord* {
            if constexpr (requires { r.base; }) {
                return &r.base;
            } else if constexpr (requires { r.string.base; }) {
                return &r.string.base;
            } else {
                (void)r;
                return static_cast<const BaseObjectRecord*>(nullptr);
            }
        },
        record);
}

bool HasClass(const NameTableEntry* table, int16_t classID) {
    // The row with an empty function ends the table, so no row behind it is seen.
    for (const NameTableEntry* row = table; !row->function.empty(); ++row) {
        if (row->value == classID) return true;
    }
    return false;
}

void Check(const StoredObject& object, const std::string& path, const NameTableEntry* objects,
           std::vector<std::string>& problems) {
    if (!HasClass(objects, object.classID)) {
        problems.push_back(path + ": class " + std::to_string(object.classID) +
                           " is not in the object table");
    }
    std::string here = path;
    if (const BaseObjectRecord* base = BaseOf(object.record)) {
        here = path + "/" + (base->stringID.empty() ? "?" : base->stringID);
        for (const std::string* name : {&base->functionName1, &base->userFunctionName}) {
            // FindUserFunction searches the table set by SetUserTable, so Check relies on its
            // caller having installed the right one. An empty name means no function and is no
            // problem.
            if (!name->empty() && FindUserFunction(name->c_str()) == nullptr) {
                problems.push_back(here + ": \"" + *name + "\" is not in the user table");
            }
        }
    }
    if (const auto* window = std::get_if<WindowRecord>(&object.record)) {
        const std::string& compare = window->compareFunctionName;
        if (!compare.empty() && FindUserFunction(compare.c_str()) == nullptr) {
            problems.push_back(here + ": \"" + compare + "\" is not in the user table");
        }
    }
    for (const StoredObject& child : object.children) Check(child, here, objects, problems);
}

}  // namespace

std::vector<std::string> CheckResourceBinding(const std::string& resourceFile,
                                              const NameTableEntry* objectTable,
                                              const NameTableEntry* userTable) {
    std::vector<std::string> problems;
    ResourceDefinitions definitions;
    std::string error;
    // An unreadable file becomes the only problem line. Returning here is before the table switch,
    // so there is nothing to restore.
    if (!ReadResourceFile(resourceFile, definitions, error)) return {error};
    const NameTableEntry* previous = UserTable();
    SetUserTable(userTable);
    for (const StoredWindow& window : definitions.windows)
        Check(window.window, "", objectTable, problems);
    SetUserTable(previous);
    return problems;
}

std::vector<std::string> RowNames(const NameTableEntry* table) {
    std::vector<std::string> names;
    for (const NameTableEntry* row = table; !row->function.empty(); ++row)
        names.emplace_back(row->name);
    return names;
}
