/*
 * Defines the process-wide state; at exit the pointers are destroyed in reverse order, the display
 * after both managers.
 */
#include "common/program_state.h"

std::unique_ptr<Display> display;
std::unique_ptr<EventManager> event_manager;
std::unique_ptr<WindowManager> window_manager;
std::unique_ptr<UI_STORAGE> default_storage;

int16_t windows_to_close = 0;
char entry_password[ENTRY_PASSWORD_SIZE] = {};
void (*password_continuation)() = nullptr;
int16_t critical_error_flag = 0;
int16_t focus_hop_pending = 0;
