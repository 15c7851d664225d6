// The X window under an SDL window, drawn into directly: a rectangle of a frame of colour
// indices (VGA palette) is scaled by a whole factor and sent with XPutImage, a band of lines
// at a time, so that the process never holds the scaled frame whole (at 4x it would be 20 MB).
// For TrueColor and DirectColor visuals of 32 bits per pixel, the X servers of today's desktops.
// Apart from the toolkit's headers, since Xlib's own `Display` would clash with the toolkit's.
#pragma once

#include <cstdint>
#include <vector>

struct SDL_Window;

class X11Canvas {
public:
    X11Canvas() = default;
    ~X11Canvas() { Close(); }
    X11Canvas(const X11Canvas&) = delete;
    X11Canvas& operator=(const X11Canvas&) = delete;

    // For the X window under `window`, each frame pixel `scale` x `scale` window pixels; false
    // when SDL does not run on X11 or the window's visual is not one of the above.
    bool Open(SDL_Window* window, int scale);
    // Sends columns left..right of lines top..bottom of `frame` (`columns` bytes a line).
    void Put(const uint8_t* frame, int columns, int left, int top, int right, int bottom);
    // Hands what was put to the X server.
    void Flush();
    // Frees what Open made; before the window and the connection go.
    void Close();

private:
    void* display_ = nullptr;  // Xlib's Display
    unsigned long window_ = 0;
    void* visual_ = nullptr;
    void* gc_ = nullptr;
    int depth_ = 0;
    int scale_ = 1;
    uint32_t pixels_[16] = {};  // each colour index as the visual's pixel value
    std::vector<uint32_t> band_;
};
