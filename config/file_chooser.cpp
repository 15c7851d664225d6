/*
 * Browses drives and directories by moving the process's own current directory, and hands the
 * accepted file to a continuation. open_file_chooser saves the starting place, and both OK and
 * cancel go back to it before closing. Choosing a drive moves the position and queues an event
 * that has the lists refilled. Messages also return to the start for a moment, because their
 * windows load from there.
 */
#include "config/file_chooser.h"

#include <string>

#include "base/ascii_case.h"
#include "common/program_state.h"
#include "common/shared_dialogs.h"
#include "config/file_lists.h"
#include "config/window_access.h"
#include "platform/dos/current_directory.h"
#include "platform/dos/drive_table.h"

namespace {

constexpr char FILE_WINDOW[] = "FILE_WINDOW";

// The drive (1 = A) that a DOS directory or a drive item ("C:\games", "D:") names.
int drive_of(const std::string& text) {
    // 0 stands for no drive; otherwise the first letter decides, in either case: "c:" gives 3.
    if (text.empty()) return 0;
    return base::ascii_upper(text[0]) - 'A' + 1;
}

// Makes the drive of `directory` current, then `directory` itself.
void go_to(const std::string& directory) {
    // In DOS, changing a directory on another drive does not make that drive current, so both
    // calls are needed.
    dos::select_disk(drive_of(directory));
    dos::change_directory(directory);
}

// Makes `drive` current at its root.
void go_to_root(int drive) {
    dos::select_disk(drive);
    dos::change_directory("\\");
}

// An info box of the chooser, whose OK closes only the box: the window is loaded in the start
// directory, then the chooser goes on where it was.
void show_chooser_info(const char* line1, const char* line2) {
    const std::string here = dos::current_directory();
    return_to_start_directory();
    show_info(line1, line2, 0);
    go_to(here);
}

// Queued at the end, the key comes after the events already waiting, such as the chooser's close.
void put_focus_hop() {
    Event key;
    key.type = EV_KEY;
    key.rawCode = RAW_ALT_S;
    key.shiftState = SHIFT_ALT;
    if (event_manager) event_manager->PutEvent(key, PUT_AT_END);
}

}  // namespace

void open_file_chooser(const char* title, const char* extension1, const char* extension2,
                       const char* extension3, FileChooserContinuation continuation) {
    // Without its window the chooser never opens: the position stays where it was.
    if (open_window(FILE_WINDOW) == nullptr) return;
    file_window = find_window(FILE_WINDOW);
    set_text(file_window, title);
    auto child = [](const char* name) {
        return file_window == nullptr ? nullptr : file_window->Query(REQ_FIND_BY_NAME, name).object;
    };
    name_field = child("NAME_FIELD");
    directory_field = child("DIRECTORY_FIELD");
    drive_list = child("DRIVE_LIST");
    directory_list = child("DIRECTORY_LIST");
    file_list = child("FILE_LIST");

    // Must be read before the loop below, which changes the current drive as it probes.
    chooser_start_dir = dos::current_directory();
    chooser_start_drive = drive_of(chooser_start_dir);
    for (int drive = 1; drive <= dos::DRIVE_COUNT; ++drive) {
        // A drive counts as present if it is current after being selected: when 4 is selected and
        // 3 is still current, D: is left out.
        dos::select_disk(drive);
        if (dos::current_disk() != drive) continue;
        const char item[] = {static_cast<char>('A' + drive - 1), ':', '\0'};
        append_item(drive_list, item, LIST_ITEM_FLAGS, drive_chosen);
    }
    redisplay(drive_list);
    go_to_root(chooser_start_drive);

    // Set before the lists are filled, since the file list is filtered by these extensions.
    chooser_extensions = {extension1, extension2, extension3};
    chooser_continuation = continuation;
    fill_file_lists();
}

bool file_chooser_open() { return file_window != nullptr && find_window(FILE_WINDOW) != nullptr; }

void return_to_start_directory() { go_to(chooser_start_dir); }

void accept_chosen_file(Event& event) {
    const std::string here = dos::current_directory();
    // "C:" and the directory from its backslash on.
    if (here.size() > 2 + DOS_DIRECTORY_MAX) {
        // A path of 66 characters passes, 67 ends here; the chooser stays open for another choice.
        show_chooser_info("This file lies too deep for an", "Orbik entry!  Choose another.");
        return;
    }
    // Runs before the return, while the current directory is still the file's own.
    if (chooser_continuation != nullptr) chooser_continuation();
    return_to_start_directory();
    close_windows(event, 1);
    if (focus_hop_pending == 1) {
        put_focus_hop();
        focus_hop_pending = 0;
    }
}

int file_tree_dialog(WindowObject* object, Event& event, int ccode) {
    if (ccode != CC_SELECT) return 0;
    switch (object->Value()) {
        case FILE_CHOOSER_OK:
            if (text_of(name_field).empty()) {
                show_chooser_info("You must choose an executable file!", "");
            } else {
                accept_chosen_file(event);
            }
            break;
        case FILE_CHOOSER_CANCEL:
            return_to_start_directory();
            close_windows(event, 1);
            break;
        default:
            break;
    }
    return 0;
}

int drive_chosen(WindowObject* object, Event& /*event*/, int ccode) {
    if (ccode != CC_SELECT) return 0;
    const std::string previous = dos::current_directory();
    go_to_root(drive_of(text_of(object)));
    // The flag is also set if an earlier critical error left it so; clearing it below keeps this
    // error from being blamed on the next drive chosen.
    if (critical_error_flag == 1) {
        return_to_start_directory();
        show_info("Drive not ready!  Make sure a disk", "is in the drive and try again.", 0);
        // Only the drive is restored: coming from "C:\games", the position becomes the root of C:.
        go_to_root(drive_of(previous));
        critical_error_flag = 0;
    }
    // The old name belonged to the previous directory; while the field is empty, OK asks for a
    // file.
    set_text(name_field, "");
    put_event(EV_REFRESH_FILE_LISTS);
    return 0;
}
