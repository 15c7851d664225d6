#include "config/file_lists.h"

#include <cstddef>
#include <string>
#include <vector>

#include "base/ascii_case.h"
#include "common/substring.h"
#include "config/config_state.h"
#include "config/file_chooser.h"
#include "config/window_access.h"
#include "platform/dos/current_directory.h"
#include "platform/dos/directory_search.h"
#include "platform/dos/lower_case_names.h"

namespace {

// The DOS names of DIRECTORY_LIST's items, in their order, as the directory search gave them:
// the items show them in lower case, and two names equal but for case would show alike.
std::vector<std::string> directory_names;

bool has_wanted_extension(const std::string& name) {
    for (const std::string& extension : chooser_extensions) {
        // The extension may stand anywhere in the name, not just at its end; two occurrences give
        // 2 and do not match.
        if (count_substring(extension.c_str(), name.c_str()) == 1) return true;
    }
    return false;
}

void show_from_first_item(WindowObject* list) {
    make_first_item_current(list);
    redisplay(list);
}

}  // namespace

void fill_file_lists() {
    if (!file_chooser_open()) return;
    empty_list(file_list);
    empty_list(directory_list);
    directory_names.clear();
    std::vector<std::string> file_names;
    dos::FindRecord record;
    for (dos::Status found = dos::find_first("*.*", dos::ATTR_DIRECTORY, record);
         found == dos::Status::ok; found = dos::find_next(record)) {
        const std::string dos_name(record.file_name());
        const std::string name = base::ascii_lower(dos_name);
        if (record.attribute == dos::ATTR_DIRECTORY) {
            if (name == ".") continue;
            append_item(directory_list, name, LIST_ITEM_FLAGS, directory_chosen);
            directory_names.push_back(dos_name);
        } else if (has_wanted_extension(name)) {
            file_names.push_back(dos_name);
        }
    }
    const std::string here = dos::current_directory();
    // A file item's text is the name the entry stores: in lower case where that still names
    // this file (not one beside it that differs only in case).
    for (const std::string& name : dos::lower_case_names(here, file_names)) {
        append_item(file_list, name, LIST_ITEM_DOUBLE_CLICK, file_chosen);
    }
    show_from_first_item(directory_list);
    show_from_first_item(file_list);
    set_text(directory_field, base::ascii_lower(here));
}

void clear_file_lists() {
    if (!file_chooser_open()) return;
    empty_list(drive_list);
    empty_list(file_list);
    empty_list(directory_list);
    directory_names.clear();
}

int directory_chosen(WindowObject* object, Event& /*event*/, int ccode) {
    if (ccode != CC_SELECT) return 0;
    // The item's own DOS name, which names its directory alone.
    const int item = item_index(directory_list, object);
    const bool known = item >= 0 && static_cast<std::size_t>(item) < directory_names.size();
    dos::change_directory(known ? directory_names[static_cast<std::size_t>(item)]
                                : text_of(object));
    set_text(name_field, "");
    put_event(EV_REFRESH_FILE_LISTS);
    return 0;
}

int file_chosen(WindowObject* object, Event& event, int ccode) {
    const bool clicked = ccode == CC_SELECT && event.type == EV_MOUSE_RELEASE;
    const bool accepted =
        (ccode == CC_SELECT && event.type == CC_SELECT) || ccode == CC_DOUBLE_CLICK;
    if (!clicked && !accepted) return 0;
    // The name must be in its field before the acceptance, which works from there.
    set_text(name_field, text_of(object));
    if (accepted) accept_chosen_file(event);
    return 0;
}
