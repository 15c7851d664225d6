/*
 * Checks the bare name, builds a list of candidate file names, looks them up in one directory, and
 * considers the shell only when that lookup fails.
 */
#include "platform/dos/program_search.h"

#include <string>
#include <vector>

#include "base/ascii_case.h"
#include "platform/dos/directory_search.h"
#include "platform/dos/dos_name.h"

namespace dos {
namespace {

bool has_extension(std::string_view name, std::string_view extension) {
    // The size test comes first because a shorter name would wrap the subtraction and make substr
    // throw.
    return name.size() >= extension.size() &&
           base::equal_ignoring_case(name.substr(name.size() - extension.size()), extension);
}

}  // namespace

ProgramFound find_program(std::string_view directory, std::string_view name) {
    ProgramFound found;
    if (name.empty() || name.find_first_of(":\\/") != std::string_view::npos ||
        internal::has_wildcards(name)) {
        return found;
    }
    const std::string bare(name);
    std::vector<std::string> candidates{bare};
    // Any dot counts as an extension, so "go." is tried only as written, while "go" gives four
    // candidates.
    if (bare.find('.') == std::string::npos) {
        for (const char* extension : {".com", ".exe", ".bat"})
            candidates.push_back(bare + extension);
    }
    if (find_host_file_among(directory, candidates, found.host) == Status::ok) {
        found.kind = ProgramFound::Kind::file;
        // Tests the file found, since a typed "go" may have matched "go.bat".
        found.batch = has_extension(found.host.filename().string(), ".bat");
        return found;
    }
    if (base::equal_ignoring_case(name, "command.com") ||
        base::equal_ignoring_case(name, "command")) {
        found.kind = ProgramFound::Kind::shell;
    }
    found.host.clear();
    return found;
}

}  // namespace dos
