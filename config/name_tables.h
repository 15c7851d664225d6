// ocfg4's two name tables for the toolkit: the classes its resource file holds, and the user
// functions its windows name. Both end with a row of value -1 and no function.
#pragma once

#include "platform/toolkit/name_table.h"

extern const NameTableEntry object_table[];
extern const NameTableEntry user_table[];
