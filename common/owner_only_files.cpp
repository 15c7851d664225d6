/*
 * umask returns the mask it replaces, which the destructor puts back.
 */
#include "common/owner_only_files.h"

#include <sys/stat.h>

OwnerOnlyFiles::OwnerOnlyFiles() : previous_(umask(S_IRWXG | S_IRWXO)) {}

OwnerOnlyFiles::~OwnerOnlyFiles() { umask(previous_); }
