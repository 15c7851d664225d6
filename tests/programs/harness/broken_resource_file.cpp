/*
 * Reads a resource file's bytes, removes it and then, by the kind of damage, leaves nothing, a
 * directory, another file's copy or changed bytes under the same name.
 */
#include "tests/programs/harness/broken_resource_file.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace harness {

void break_resource_file(const std::filesystem::path& file, ResourceDamage damage,
                         const std::filesystem::path& other) {
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The name must be free first: copy_file without options fails when its target exists.
    std::filesystem::remove_all(file);
    switch (damage) {
        case ResourceDamage::Missing:
            return;
        case ResourceDamage::Directory:
            std::filesystem::create_directory(file);
            return;
        case ResourceDamage::WithoutTheWindow:
            std::filesystem::copy_file(other, file);
            return;
        case ResourceDamage::Empty:
            bytes.clear();
            break;
        case ResourceDamage::CutShort:
            // The minimum keeps a short file from growing: 5000 bytes become 1024, but 300 stay
            // 300.
            bytes.resize(std::min<size_t>(bytes.size(), 1024));  // the header and a few blocks
            break;
        case ResourceDamage::NotAStorage:
            bytes = std::string(4096, 'x');
            break;
    }
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace harness
