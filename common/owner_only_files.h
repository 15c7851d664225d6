// A scope in which every file the process creates is readable and writable by its owner only.
// The entry file keeps the entries' passwords in the clear (both programs and the files that
// exist read them so), so whichever program starts first creates it inside such a scope; a
// pack's copy takes the file's own permissions.
#pragma once

#include <sys/types.h>

class OwnerOnlyFiles {
public:
    // Sets the process's file creation mask to 077.
    OwnerOnlyFiles();
    // Puts the mask back as it was.
    ~OwnerOnlyFiles();
    OwnerOnlyFiles(const OwnerOnlyFiles&) = delete;
    OwnerOnlyFiles& operator=(const OwnerOnlyFiles&) = delete;

private:
    mode_t previous_;
};
