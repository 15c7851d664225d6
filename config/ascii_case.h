// Case folding as the system does it everywhere: only the ASCII letters change, every other
// byte (also those above 7Fh) stays as it is. Menu paths are upper case, the file chooser's
// names and directories lower case.
#pragma once

#include <string>

// `text` with a to z made A to Z.
std::string ascii_upper(std::string text);
// `text` with A to Z made a to z.
std::string ascii_lower(std::string text);
