#include "platform/toolkit/presenters/sdl/sdl_presenter.h"

#include <SDL.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/toolkit/code_page_437.h"
#include "platform/toolkit/codes.h"
#include "platform/toolkit/presenters/sdl/x11_connection.h"
#include "platform/toolkit/termination.h"
#include "platform/toolkit/vga_colors.h"

namespace {

struct ScanMapping {
    SDL_Scancode sdl;
    uint8_t scanCode;
    bool extended;
};

// SDL's USB-based scancodes to the PC's set-1 scan codes.
constexpr std::array kScanMap = {
    ScanMapping{SDL_SCANCODE_ESCAPE, 0x01, false},
    ScanMapping{SDL_SCANCODE_1, 0x02, false},
    ScanMapping{SDL_SCANCODE_2, 0x03, false},
    ScanMapping{SDL_SCANCODE_3, 0x04, false},
    ScanMapping{SDL_SCANCODE_4, 0x05, false},
    ScanMapping{SDL_SCANCODE_5, 0x06, false},
    ScanMapping{SDL_SCANCODE_6, 0x07, false},
    ScanMapping{SDL_SCANCODE_7, 0x08, false},
    ScanMapping{SDL_SCANCODE_8, 0x09, false},
    ScanMapping{SDL_SCANCODE_9, 0x0A, false},
    ScanMapping{SDL_SCANCODE_0, 0x0B, false},
    ScanMapping{SDL_SCANCODE_MINUS, 0x0C, false},
    ScanMapping{SDL_SCANCODE_EQUALS, 0x0D, false},
    ScanMapping{SDL_SCANCODE_BACKSPACE, 0x0E, false},
    ScanMapping{SDL_SCANCODE_TAB, 0x0F, false},
    ScanMapping{SDL_SCANCODE_Q, 0x10, false},
    ScanMapping{SDL_SCANCODE_W, 0x11, false},
    ScanMapping{SDL_SCANCODE_E, 0x12, false},
    ScanMapping{SDL_SCANCODE_R, 0x13, false},
    ScanMapping{SDL_SCANCODE_T, 0x14, false},
    ScanMapping{SDL_SCANCODE_Y, 0x15, false},
    ScanMapping{SDL_SCANCODE_U, 0x16, false},
    ScanMapping{SDL_SCANCODE_I, 0x17, false},
    ScanMapping{SDL_SCANCODE_O, 0x18, false},
    ScanMapping{SDL_SCANCODE_P, 0x19, false},
    ScanMapping{SDL_SCANCODE_LEFTBRACKET, 0x1A, false},
    ScanMapping{SDL_SCANCODE_RIGHTBRACKET, 0x1B, false},
    ScanMapping{SDL_SCANCODE_RETURN, 0x1C, false},
    ScanMapping{SDL_SCANCODE_LCTRL, 0x1D, false},
    ScanMapping{SDL_SCANCODE_A, 0x1E, false},
    ScanMapping{SDL_SCANCODE_S, 0x1F, false},
    ScanMapping{SDL_SCANCODE_D, 0x20, false},
    ScanMapping{SDL_SCANCODE_F, 0x21, false},
    ScanMapping{SDL_SCANCODE_G, 0x22, false},
    ScanMapping{SDL_SCANCODE_H, 0x23, false},
    ScanMapping{SDL_SCANCODE_J, 0x24, false},
    ScanMapping{SDL_SCANCODE_K, 0x25, false},
    ScanMapping{SDL_SCANCODE_L, 0x26, false},
    ScanMapping{SDL_SCANCODE_SEMICOLON, 0x27, false},
    ScanMapping{SDL_SCANCODE_APOSTROPHE, 0x28, false},
    ScanMapping{SDL_SCANCODE_GRAVE, 0x29, false},
    ScanMapping{SDL_SCANCODE_LSHIFT, 0x2A, false},
    ScanMapping{SDL_SCANCODE_BACKSLASH, 0x2B, false},
    ScanMapping{SDL_SCANCODE_Z, 0x2C, false},
    ScanMapping{SDL_SCANCODE_X, 0x2D, false},
    ScanMapping{SDL_SCANCODE_C, 0x2E, false},
    ScanMapping{SDL_SCANCODE_V, 0x2F, false},
    ScanMapping{SDL_SCANCODE_B, 0x30, false},
    ScanMapping{SDL_SCANCODE_N, 0x31, false},
    ScanMapping{SDL_SCANCODE_M, 0x32, false},
    ScanMapping{SDL_SCANCODE_COMMA, 0x33, false},
    ScanMapping{SDL_SCANCODE_PERIOD, 0x34, false},
    ScanMapping{SDL_SCANCODE_SLASH, 0x35, false},
    ScanMapping{SDL_SCANCODE_RSHIFT, 0x36, false},
    ScanMapping{SDL_SCANCODE_KP_MULTIPLY, 0x37, false},
    ScanMapping{SDL_SCANCODE_LALT, 0x38, false},
    ScanMapping{SDL_SCANCODE_SPACE, 0x39, false},
    ScanMapping{SDL_SCANCODE_CAPSLOCK, 0x3A, false},
    ScanMapping{SDL_SCANCODE_F1, 0x3B, false},
    ScanMapping{SDL_SCANCODE_F2, 0x3C, false},
    ScanMapping{SDL_SCANCODE_F3, 0x3D, false},
    ScanMapping{SDL_SCANCODE_F4, 0x3E, false},
    ScanMapping{SDL_SCANCODE_F5, 0x3F, false},
    ScanMapping{SDL_SCANCODE_F6, 0x40, false},
    ScanMapping{SDL_SCANCODE_F7, 0x41, false},
    ScanMapping{SDL_SCANCODE_F8, 0x42, false},
    ScanMapping{SDL_SCANCODE_F9, 0x43, false},
    ScanMapping{SDL_SCANCODE_F10, 0x44, false},
    ScanMapping{SDL_SCANCODE_NUMLOCKCLEAR, 0x45, false},
    ScanMapping{SDL_SCANCODE_SCROLLLOCK, 0x46, false},
    ScanMapping{SDL_SCANCODE_KP_7, 0x47, false},
    ScanMapping{SDL_SCANCODE_KP_8, 0x48, false},
    ScanMapping{SDL_SCANCODE_KP_9, 0x49, false},
    ScanMapping{SDL_SCANCODE_KP_MINUS, 0x4A, false},
    ScanMapping{SDL_SCANCODE_KP_4, 0x4B, false},
    ScanMapping{SDL_SCANCODE_KP_5, 0x4C, false},
    ScanMapping{SDL_SCANCODE_KP_6, 0x4D, false},
    ScanMapping{SDL_SCANCODE_KP_PLUS, 0x4E, false},
    ScanMapping{SDL_SCANCODE_KP_1, 0x4F, false},
    ScanMapping{SDL_SCANCODE_KP_2, 0x50, false},
    ScanMapping{SDL_SCANCODE_KP_3, 0x51, false},
    ScanMapping{SDL_SCANCODE_KP_0, 0x52, false},
    ScanMapping{SDL_SCANCODE_KP_PERIOD, 0x53, false},
    ScanMapping{SDL_SCANCODE_F11, 0x57, false},
    ScanMapping{SDL_SCANCODE_F12, 0x58, false},
    ScanMapping{SDL_SCANCODE_KP_ENTER, 0x1C, true},
    ScanMapping{SDL_SCANCODE_RCTRL, 0x1D, true},
    ScanMapping{SDL_SCANCODE_KP_DIVIDE, 0x35, true},
    ScanMapping{SDL_SCANCODE_RALT, 0x38, true},
    ScanMapping{SDL_SCANCODE_PAUSE, 0x46, true},
    ScanMapping{SDL_SCANCODE_HOME, 0x47, true},
    ScanMapping{SDL_SCANCODE_UP, 0x48, true},
    ScanMapping{SDL_SCANCODE_PAGEUP, 0x49, true},
    ScanMapping{SDL_SCANCODE_LEFT, 0x4B, true},
    ScanMapping{SDL_SCANCODE_RIGHT, 0x4D, true},
    ScanMapping{SDL_SCANCODE_END, 0x4F, true},
    ScanMapping{SDL_SCANCODE_DOWN, 0x50, true},
    ScanMapping{SDL_SCANCODE_PAGEDOWN, 0x51, true},
    ScanMapping{SDL_SCANCODE_INSERT, 0x52, true},
    ScanMapping{SDL_SCANCODE_DELETE, 0x53, true},
};

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// The video drivers SDL may try: those of the display servers the environment names (x11 for
// DISPLAY, then wayland for WAYLAND_DISPLAY), empty without one. Without a display server SDL
// would fall back to drivers that draw into memory ("offscreen", "dummy") and the program would
// run unseen for ever; those count only when the user names them in SDL_VIDEODRIVER.
std::string DriversToTry() {
    std::string drivers;
    if (IsSet("DISPLAY")) drivers = "x11";
    if (IsSet("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    return drivers;
}

// Whether the driver SDL started shows a window to a person.
bool ShowsAWindow(const char* driver) {
    if (IsSet("SDL_VIDEODRIVER")) return true;
    if (driver == nullptr) return false;
    const std::string_view name(driver);
    return name == "x11" || name == "wayland";
}

// An environment variable set for the life of the object and put back after.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedVariable() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The session bus as the user's session has it: its address, or the standard place (where
// libdbus looks first). Without this libdbus would fork a dbus-launch to start a bus of its
// own (SDL asks for the bus at start for input methods), which costs every start.
void UseOnlyTheSessionsOwnBus() {
    if (IsSet("DBUS_SESSION_BUS_ADDRESS")) return;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string directory = runtime != nullptr && *runtime != '\0'
                                      ? std::string(runtime)
                                      : "/run/user/" + std::to_string(getuid());
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + directory + "/bus").c_str(), 1);
}

[[noreturn]] void EndOnLostDisplay() { _exit(Display::LostExitCode()); }

uint16_t MouseButton(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return M_LEFT;
        case SDL_BUTTON_RIGHT:
            return M_RIGHT;
        case SDL_BUTTON_MIDDLE:
            return M_MIDDLE;
        default:
            return 0;
    }
}

}  // namespace

SdlPresenter::~SdlPresenter() {
    canvas_.Close();
    if (converted_) SDL_FreeSurface(converted_);
    if (window_) SDL_DestroyWindow(window_);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlPresenter::Open() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    X11OnLostConnection(EndOnLostDisplay);
    if (!IsSet("SDL_VIDEODRIVER")) {
        const std::string drivers = DriversToTry();
        if (drivers.empty()) return false;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    UseOnlyTheSessionsOwnBus();
    {
        // SDL opens the X input method in the user's locale, which makes libX11 and the C
        // library read the locale's files; no text is taken through it (keys are mapped here,
        // characters come from the key events), so the C locale serves, without a compose
        // table (libX11 would read the locale's whole Compose file at start, and its input
        // method would take the dead keys away from the key events). The layout's compose
        // rules are read at the first dead key instead (x11_layout.h).
        const ScopedVariable locale("LC_ALL", "C");
        const ScopedVariable compose("XCOMPOSEFILE", "/dev/null");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    }
    initialised_ = true;
    X11OnLostConnection(EndOnLostDisplay);  // again, should SDL have set a handler of its own
    modifiers_ = static_cast<uint16_t>(SDL_GetModState());
    if (!ShowsAWindow(SDL_GetCurrentVideoDriver())) return false;
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        scale_ = std::max(1, std::min((desktop.w - 40) / Display::kColumns,
                                      (desktop.h - 80) / Display::kLines));
    }
    window_ = SDL_CreateWindow("Orbik", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               Display::kColumns * scale_, Display::kLines * scale_, 0);
    if (!window_) return false;
    connection_ = X11ConnectionOf(window_);
    canvasOpen_ = canvas_.Open(window_, scale_);
    // Without the X window's own canvas the frames go into the window's surface (SDL's
    // software framebuffer), made now so that the first frame does not wait for it.
    if (!canvasOpen_ && SDL_GetWindowSurface(window_) == nullptr) return false;
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StopTextInput();  // keys are mapped here; no input method is needed
    // The X key events themselves, for the character the host's layout gives each key press.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    return true;
}

void SdlPresenter::Present(const Display::Frame& frame) {
    // Runs of lines that differ from what the window shows, each sent as one rectangle over
    // the columns that differ in it: a tick of the clock sends the clock's lines alone.
    int top = -1, left = Display::kColumns, right = -1;
    for (int y = 0; y <= Display::kLines; ++y) {
        int first = 0, last = Display::kColumns - 1;
        bool changed = false;
        if (y < Display::kLines) {
            const size_t at = static_cast<size_t>(y) * Display::kColumns;
            const uint8_t* now = frame.data() + at;
            const uint8_t* was = shown_.data() + at;
            changed = !shownKnown_ || std::memcmp(now, was, Display::kColumns) != 0;
            if (changed && shownKnown_) {
                while (now[first] == was[first]) ++first;
                while (now[last] == was[last]) --last;
            }
        }
        if (changed) {
            if (top < 0) top = y;
            left = std::min(left, first);
            right = std::max(right, last);
            continue;
        }
        if (top >= 0) Send(frame, left, top, right, y - 1);
        top = -1;
        left = Display::kColumns;
        right = -1;
    }
    shown_ = frame;
    shownKnown_ = true;
    if (canvasOpen_) canvas_.Flush();
}

void SdlPresenter::Send(const Display::Frame& frame, int left, int top, int right, int bottom) {
    if (canvasOpen_) {
        canvas_.Put(frame.data(), Display::kColumns, left, top, right, bottom);
        return;
    }
    SDL_Surface* surface = window_ ? SDL_GetWindowSurface(window_) : nullptr;
    if (surface == nullptr) return;
    const int columns = right - left + 1;
    const int lines = bottom - top + 1;
    SDL_Rect area{left * scale_, top * scale_, columns * scale_, lines * scale_};
    if (surface->format->BytesPerPixel == 4 && surface->w >= Display::kColumns * scale_ &&
        surface->h >= Display::kLines * scale_) {
        // Each colour index as the surface's pixel, every pixel a scale x scale block.
        std::array<uint32_t, 16> colors{};
        for (size_t i = 0; i < colors.size(); ++i) {
            colors[i] = SDL_MapRGB(surface->format, kVgaColors[i].red, kVgaColors[i].green,
                                   kVgaColors[i].blue);
        }
        if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
        const auto scale = static_cast<size_t>(scale_);
        const auto pitch = static_cast<size_t>(surface->pitch);
        const size_t bytes = static_cast<size_t>(columns) * scale * 4;
        auto* rows = static_cast<uint8_t*>(surface->pixels);
        for (int y = top; y <= bottom; ++y) {
            const uint8_t* from = frame.data() + static_cast<size_t>(y) * Display::kColumns;
            uint8_t* first = rows + static_cast<size_t>(y) * scale * pitch +
                             static_cast<size_t>(left) * scale * 4;
            auto* to = reinterpret_cast<uint32_t*>(first);
            for (int x = left; x <= right; ++x) {
                const uint32_t color = colors[from[x] & 0x0F];
                for (size_t k = 0; k < scale; ++k) *to++ = color;
            }
            for (size_t k = 1; k < scale; ++k) std::memcpy(first + k * pitch, first, bytes);
        }
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    } else {
        // Any other pixel format: through a frame in ARGB, which SDL converts and scales.
        if (converted_ == nullptr) {
            converted_ = SDL_CreateRGBSurfaceWithFormat(0, Display::kColumns, Display::kLines, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
            if (converted_ == nullptr) return;
        }
        SDL_LockSurface(converted_);
        auto* rows = static_cast<uint8_t*>(converted_->pixels);
        for (int y = top; y <= bottom; ++y) {
            auto* to = reinterpret_cast<uint32_t*>(
                rows + static_cast<size_t>(y) * static_cast<size_t>(converted_->pitch));
            for (int x = left; x <= right; ++x) {
                const Rgb& c = kVgaColors[frame[static_cast<size_t>(y) * Display::kColumns +
                                                static_cast<size_t>(x)] &
                                          0x0F];
                to[x] = 0xFF000000u | static_cast<uint32_t>(c.red) << 16 |
                        static_cast<uint32_t>(c.green) << 8 | c.blue;
            }
        }
        SDL_UnlockSurface(converted_);
        SDL_Rect from{left, top, columns, lines};
        SDL_BlitScaled(converted_, &from, surface, &area);
    }
    SDL_UpdateWindowSurfaceRects(window_, &area, 1);
}

bool SdlPresenter::WaitForInput(int milliseconds, bool queueEmpty) {
    (void)queueEmpty;
    if (!initialised_) return false;
    nothingCame_ = false;
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return true;
    if (connection_ < 0) {
        // In slices, so that a SIGTERM or SIGHUP is seen within a tenth of a second.
        constexpr int kSlice = 100;
        return SDL_WaitEventTimeout(nullptr,
                                    milliseconds < 0 ? kSlice : std::min(milliseconds, kSlice)) ==
               1;
    }
    // Sleep on the X connection itself: one wake-up per wait, none while nothing comes. Events
    // Xlib read while the frame was presented are not on the connection any more.
    if (X11HasQueuedEvents(window_)) return true;
    // A SIGTERM or SIGHUP wakes the wait too, so that the event manager ends the program.
    std::array<pollfd, 2> fds{pollfd{connection_, POLLIN, 0},
                              pollfd{TerminationWakeDescriptor(), POLLIN, 0}};
    const bool input =
        poll(fds.data(), fds.size(), milliseconds) > 0 && (fds[0].revents & POLLIN) != 0;
    // Nothing queued anywhere and nothing on the connection: the next pump would find nothing.
    nothingCame_ = !input;
    return input;
}

void SdlPresenter::MovePointer(Position position) {
    // Only while the window has the pointer: a program does not take the user's pointer away
    // from other windows.
    if (window_ && SDL_GetMouseFocus() == window_) {
        SDL_WarpMouseInWindow(window_, position.column * scale_, position.line * scale_);
    }
}

Position SdlPresenter::ScreenPixel(int x, int y) const {
    return {std::clamp(x / scale_, 0, Display::kColumns - 1),
            std::clamp(y / scale_, 0, Display::kLines - 1)};
}

uint16_t SdlPresenter::ShiftState(bool altGr) const {
    const uint16_t mod = modifiers_;
    uint16_t s = 0;
    if (mod & KMOD_RSHIFT) s |= SHIFT_RIGHT;
    if (mod & KMOD_LSHIFT) s |= SHIFT_LEFT;
    if (mod & KMOD_CTRL) s |= SHIFT_CTRL;
    // Left Alt is always Alt; the right one is AltGr where the layout makes it so.
    if ((mod & KMOD_LALT) || ((mod & KMOD_RALT) && !altGr)) s |= SHIFT_ALT;
    if (mod & KMOD_NUM) s |= SHIFT_NUM_LOCK;
    if (mod & KMOD_CAPS) s |= SHIFT_CAPS_LOCK;
    return s;
}

void SdlPresenter::TakeInput(std::vector<HostInput>& out, bool queueEmpty) {
    (void)queueEmpty;
    if (!initialised_) return;
    if (nothingCame_) {
        // An idle turn of a polling program costs no pump (its reads of the connection).
        nothingCame_ = false;
        return;
    }
    // One pump, then the queue without pumping again for every event.
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        // SDL sends an X key press's own event first and its key event right after, when it
        // knows the key: a press still waiting when anything else comes had none.
        if (e.type != SDL_KEYDOWN) TakeLayoutKey(out);
        HostInput in;
        switch (e.type) {
            case SDL_QUIT:
                in.kind = HostInput::Kind::Close;
                out.push_back(in);
                break;
            case SDL_SYSWMEVENT: {
                LayoutPress press;
                if (layout_.TakeKeyPress(e, press)) {
                    layoutKnown_ = true;
                    layoutCharacter_ = CodePage437Byte(press.character);
                    layoutAltGr_ = press.altGr;
                }
                continue;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                modifiers_ = e.key.keysym.mod;
                bool altGr = false;
                if (e.type == SDL_KEYDOWN) {
                    in.layoutKnown = layoutKnown_;
                    in.layoutCharacter = layoutCharacter_;
                    altGr = layoutKnown_ && layoutAltGr_;
                    layoutKnown_ = false;
                }
                const auto found =
                    std::find_if(kScanMap.begin(), kScanMap.end(), [&](const ScanMapping& m) {
                        return m.sdl == e.key.keysym.scancode;
                    });
                if (found == kScanMap.end()) {
                    if (in.layoutKnown) TakeLayoutKey(out, in.layoutCharacter, altGr);
                    break;
                }
                in.kind = HostInput::Kind::Key;
                in.scanCode = found->scanCode;
                in.extended = found->extended;
                in.pressed = e.type == SDL_KEYDOWN;
                in.shiftState = ShiftState(altGr);
                out.push_back(in);
                break;
            }
            case SDL_MOUSEMOTION:
                in.kind = HostInput::Kind::MouseMove;
                in.position = ScreenPixel(e.motion.x, e.motion.y);
                in.shiftState = ShiftState();
                out.push_back(in);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                in.kind = HostInput::Kind::MouseButton;
                in.button = MouseButton(e.button.button);
                if (in.button == 0) break;
                in.pressed = e.type == SDL_MOUSEBUTTONDOWN;
                in.position = ScreenPixel(e.button.x, e.button.y);
                in.shiftState = ShiftState();
                out.push_back(in);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
                    in.kind = HostInput::Kind::MouseLeave;
                    out.push_back(in);
                } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    in.kind = HostInput::Kind::Close;
                    out.push_back(in);
                } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED && window_) {
                    ShowAgain();
                }
                break;
            default:
                break;
        }
    }
    TakeLayoutKey(out);
}

void SdlPresenter::ShowAgain() {
    if (!canvasOpen_) {
        SDL_UpdateWindowSurface(window_);  // it still holds the last frame
        return;
    }
    if (!shownKnown_) return;
    canvas_.Put(shown_.data(), Display::kColumns, 0, 0, Display::kColumns - 1, Display::kLines - 1);
    canvas_.Flush();
}

void SdlPresenter::TakeLayoutKey(std::vector<HostInput>& out) {
    if (!layoutKnown_) return;
    layoutKnown_ = false;
    TakeLayoutKey(out, layoutCharacter_, layoutAltGr_);
}

void SdlPresenter::TakeLayoutKey(std::vector<HostInput>& out, uint8_t character, bool altGr) {
    if (character == 0) return;
    HostInput in;
    in.kind = HostInput::Kind::Key;
    in.scanCode = 0;
    in.layoutKnown = true;
    in.layoutCharacter = character;
    in.shiftState = ShiftState(altGr);
    out.push_back(in);
}
