#include "platform/toolkit/presenters/sdl/x11_canvas.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/toolkit/vga_colors.h"

namespace {

// Lines of the frame sent in one XPutImage: the band buffer holds this many lines scaled.
constexpr int kBandLines = 8;

// An 8-bit channel value placed in the bits of `mask`.
uint32_t Channel(uint8_t value, unsigned long mask) {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const uint32_t scaled = bits >= 8 ? static_cast<uint32_t>(value) << (bits - 8)
                                      : static_cast<uint32_t>(value) >> (8 - bits);
    return static_cast<uint32_t>((static_cast<unsigned long>(scaled) << shift) & mask);
}

::Display* Xlib(void* display) { return static_cast<::Display*>(display); }

}  // namespace

void X11Canvas::Close() {
    if (gc_ != nullptr) XFreeGC(Xlib(display_), static_cast<GC>(gc_));
    gc_ = nullptr;
    display_ = nullptr;
}

bool X11Canvas::Open(SDL_Window* window, int scale) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    ::Display* display = info.info.x11.display;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, info.info.x11.window, &attributes) == 0) return false;
    Visual* visual = attributes.visual;
    // SDL gives a DirectColor window a colormap of straight ramps: its pixels are those of
    // TrueColor.
    if (visual == nullptr || (visual->c_class != TrueColor && visual->c_class != DirectColor)) {
        return false;
    }
    int formats = 0;
    XPixmapFormatValues* list = XListPixmapFormats(display, &formats);
    int bitsPerPixel = 0;
    for (int i = 0; i < formats; ++i) {
        if (list[i].depth == attributes.depth) bitsPerPixel = list[i].bits_per_pixel;
    }
    if (list != nullptr) XFree(list);
    if (bitsPerPixel != 32) return false;
    display_ = display;
    window_ = info.info.x11.window;
    visual_ = visual;
    depth_ = attributes.depth;
    scale_ = std::max(1, scale);
    for (size_t i = 0; i < 16; ++i) {
        pixels_[i] = Channel(kVgaColors[i].red, visual->red_mask) |
                     Channel(kVgaColors[i].green, visual->green_mask) |
                     Channel(kVgaColors[i].blue, visual->blue_mask);
    }
    gc_ = XCreateGC(display, window_, 0, nullptr);
    return gc_ != nullptr;
}

void X11Canvas::Put(const uint8_t* frame, int columns, int left, int top, int right, int bottom) {
    if (gc_ == nullptr || right < left || bottom < top) return;
    const int width = (right - left + 1) * scale_;
    band_.resize(static_cast<size_t>(width) * static_cast<size_t>(kBandLines * scale_));
    for (int first = top; first <= bottom; first += kBandLines) {
        const int lines = std::min(kBandLines, bottom - first + 1);
        uint32_t* to = band_.data();
        for (int y = first; y < first + lines; ++y) {
            const uint8_t* from = frame + static_cast<size_t>(y) * columns;
            uint32_t* line = to;
            for (int x = left; x <= right; ++x) {
                const uint32_t pixel = pixels_[from[x] & 0x0F];
                for (int k = 0; k < scale_; ++k) *to++ = pixel;
            }
            for (int k = 1; k < scale_; ++k) {
                std::memcpy(to, line, static_cast<size_t>(width) * sizeof(uint32_t));
                to += width;
            }
        }
        XImage* image =
            XCreateImage(Xlib(display_), static_cast<Visual*>(visual_),
                         static_cast<unsigned>(depth_), ZPixmap, 0,
                         reinterpret_cast<char*>(band_.data()), static_cast<unsigned>(width),
                         static_cast<unsigned>(lines * scale_), 32, 0);
        if (image == nullptr) return;
        // The pixels are written in the host's order; Xlib reorders them for the server.
        image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
        XPutImage(Xlib(display_), window_, static_cast<GC>(gc_), image, 0, 0, left * scale_,
                  first * scale_, static_cast<unsigned>(width),
                  static_cast<unsigned>(lines * scale_));
        image->data = nullptr;  // the band stays ours
        XDestroyImage(image);
    }
}

void X11Canvas::Flush() {
    if (display_ != nullptr) XFlush(Xlib(display_));
}
