// The sdl presenter: a real window of 640 x 480 pixels scaled by a whole factor to fit the
// desktop. On X11 the frames are drawn into the X window itself (x11_canvas.h), elsewhere into
// SDL's window surface with framebuffer acceleration off (SDL's renderers, the OpenGL one above
// all, cost more at start); either way a present sends only the part of the frame that changed
// since the last one. It shows the composed frames (the toolkit draws the mouse pointer; the
// host pointer is hidden over the window) and turns SDL's keys into PC scan codes, mouse input
// into screen pixels and the window manager's close into a close request. On X11 a key that
// types a character brings the character of the host's keyboard layout (code page 437), AltGr
// levels and dead keys included (x11_layout.h), and a lost connection to the X server ends the
// process at once with Display::LostExitCode(). Supports: keys of a PC keyboard, three mouse
// buttons, pointer moves, the pointer leaving the window, close button.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/toolkit/presenter.h"
#include "platform/toolkit/presenters/sdl/x11_canvas.h"
#include "platform/toolkit/presenters/sdl/x11_layout.h"

struct SDL_Window;
struct SDL_Surface;

class SdlPresenter : public Presenter {
public:
    SdlPresenter() = default;
    ~SdlPresenter() override;

    bool Open() override;
    void Present(const Display::Frame& frame) override;
    bool WaitForInput(int milliseconds, bool queueEmpty) override;
    void TakeInput(std::vector<HostInput>& out, bool queueEmpty) override;
    void MovePointer(Position position) override;

    int scale() const { return scale_; }

private:
    // The shift state as of the last key event taken, in BIOS bits; with `altGr` (the key
    // typed a level that AltGr selects) the right Alt key is no Alt.
    uint16_t ShiftState(bool altGr = false) const;
    // Shows the last frame again (the window was exposed).
    void ShowAgain();
    // Sends the lines top..bottom, columns left..right of `frame` to the window.
    void Send(const Display::Frame& frame, int left, int top, int right, int bottom);
    // A pixel of the window as the screen pixel it shows.
    Position ScreenPixel(int x, int y) const;
    // A press of a host key the PC lacks that types `character` (scan code 0); the first form
    // takes the press whose X event came without a key event of SDL's.
    void TakeLayoutKey(std::vector<HostInput>& out);
    void TakeLayoutKey(std::vector<HostInput>& out, uint8_t character, bool altGr);

    SDL_Window* window_ = nullptr;
    SDL_Surface* converted_ = nullptr;  // the frame in ARGB, for surfaces of other formats
    int scale_ = 1;
    int connection_ = -1;  // the X server connection's descriptor, when SDL runs on X11
    bool initialised_ = false;
    bool nothingCame_ = false;  // the last wait on the X connection timed out
    X11Canvas canvas_;
    bool canvasOpen_ = false;
    // The frame the window shows, to find what a present changes.
    Display::Frame shown_{};
    bool shownKnown_ = false;
    // SDL's modifier state as its last key event taken had it: input is taken late when the
    // program was busy, and by then the keys of a combination may be up again.
    uint16_t modifiers_ = 0;
    // The layout's character of the X key press whose SDL key event comes next.
    X11Layout layout_;
    bool layoutKnown_ = false;
    uint8_t layoutCharacter_ = 0;
    bool layoutAltGr_ = false;
};
