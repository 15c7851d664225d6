// Checks a compiled resource file against a program's name tables: every stored class is one
// the program's object table can build, and every function name stored in an object binds to
// a row of its user table. A typo in a definition would otherwise leave a button that calls
// nothing, or a window that stops loading at an unknown class, without any error.
#pragma once

#include <string>
#include <vector>

#include "platform/toolkit/name_table.h"

// One line per problem ("WINDOW/CHILD: ..."); empty when the file matches the tables.
std::vector<std::string> CheckResourceBinding(const std::string& resourceFile,
                                              const NameTableEntry* objectTable,
                                              const NameTableEntry* userTable);

// The names of a table's rows, in order, up to the end row.
std::vector<std::string> RowNames(const NameTableEntry* table);
