// The graphics display: a 640 x 480 framebuffer of VGA colour indices that every object
// draws into, the units of the stored regions (cells and mini-cells), and the presenter that
// shows the frames and brings host input. One display at a time; the program owns it, and the
// toolkit's objects reach it through Display::Active().
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/toolkit/display_image.h"
#include "platform/toolkit/palette.h"
#include "platform/toolkit/region.h"

class Presenter;

// The units of stored regions: a cell, and the mini-cell ratios (a horizontal mini-cell is
// cellWidth * xNumerator / xDenominator pixels). A load by name swaps in the ratios of the
// file for the time of the load.
struct DisplayUnits {
    int cellWidth = 8;
    int cellHeight = 24;
    int32_t xNumerator = 1;
    int32_t xDenominator = 10;
    int32_t yNumerator = 1;
    int32_t yDenominator = 10;

    // A stored region in cells or, with `miniCell`, in mini-cells (right and bottom name the
    // last unit inside the region), as pixels relative to the same origin.
    Region StoredToPixels(int left, int top, int right, int bottom, bool miniCell) const;
    int MiniCellsToColumns(int n) const;
    int MiniCellsToLines(int n) const;
    // The units in use: the active display's, or the toolkit's own when there is none (a
    // load by name swaps its ratios in either).
    static DisplayUnits& Current();
};

class Display : public DisplayUnits {
public:
    static constexpr int kColumns = 640;
    static constexpr int kLines = 480;
    using Frame = std::array<uint8_t, kColumns * kLines>;

    // Opens the display in `mode` (DISPLAY_MODE_VGA is the only mode) on the presenter the
    // platform chose (presenter_choice.h). `installed` is false when the mode is unknown or
    // the presenter cannot start (no display server); nothing is shown then, drawing still
    // works on the framebuffer. The screen starts filled with `background_palette`.
    explicit Display(int mode = DISPLAY_MODE_VGA);
    // Closes the presenter's window: the screen "returns to text mode".
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // The display objects draw on: the one most recently created and not yet deleted, or null.
    static Display* Active();
    // The exit code the process ends with, at once, when the display server goes away (its
    // connection lost): nothing is torn down then, since every call through the lost
    // connection would fail or wait for ever. 1 unless the program sets another.
    static void SetLostExitCode(int code);
    static int LostExitCode();

    bool installed = false;
    const int columns = kColumns;
    const int lines = kLines;

    // ---- Drawing (every operation clips to the screen and to `clip` when given) ----
    // An outline `width` pixels wide in the palette's foreground, or with `fill` the inside
    // filled with the palette's pattern (PTN_SOLID: background colour; PTN_CHECKERBOARD:
    // foreground on AAh/55h rows, background elsewhere). `xorMode` xors the foreground instead.
    void DrawRectangle(const Region& region, const Palette& palette, int width = 1,
                       bool fill = false, bool xorMode = false, const Region* clip = nullptr);
    void FillRegion(const Region& region, const Palette& palette, const Region* clip = nullptr);
    void DrawLine(int column1, int line1, int column2, int line2, uint8_t color,
                  bool xorMode = false, const Region* clip = nullptr);
    // A dotted focus outline in xor, as a VGA program draws it around the focused object.
    void DrawFocusOutline(const Region& region, const Region* clip = nullptr);
    // A bevel `depth` pixels deep: raised (lit top-left) or sunken, in the shades of the
    // palette map's ids ID_SHADE_LIGHT .. ID_SHADE_DEEP.
    void DrawBevel(const Region& region, bool raised, int depth, const Region* clip = nullptr);
    // Text in the 8x16 font, bytes as code page 437, `line` being the top of the glyphs.
    // With `hotKeys`, '&' marks the next character (underlined) and "&&" stands for '&'.
    void DrawText(int column, int line, std::string_view text, uint8_t color,
                  const Region* clip = nullptr, bool hotKeys = false);
    static int TextWidth(std::string_view text, bool hotKeys = false);
    static constexpr int TextHeight() { return 16; }
    static constexpr int CharWidth() { return 8; }
    // The character marked by '&' in `text`, upper-cased, or 0.
    static uint8_t HotKeyOf(std::string_view text);
    void DrawImage(int column, int line, const DisplayImage& image, const Region* clip = nullptr);

    // ---- The frame ----
    const Frame& Pixels() const { return frame_; }
    uint8_t Pixel(int column, int line) const;
    // The frame with the caret and the mouse pointer drawn over it: what the screen shows.
    void ComposeFrame(Frame& out) const;

    // ---- Repainting ----
    // The window manager paints what lies in a damaged area (background, then windows).
    void SetPainter(std::function<void(const Region&)> painter);
    // Marks an area to be painted again before the next frame is presented.
    void Invalidate(const Region& area);
    // Paints the damaged areas, then presents the frame when anything was drawn since the
    // last present (drawing, caret or pointer changes). Called by the event manager before it
    // looks for input.
    void Flush();

    // ---- Overlays (the event manager's devices set them) ----
    void SetPointer(Position position, int image, bool visible);
    Position PointerPosition() const { return pointer_; }
    int PointerImage() const { return pointerImage_; }
    void SetCaret(const Region& caret, bool visible);

    Presenter* presenter() const { return presenter_.get(); }

private:
    void Touch(const Region& region);
    void PutPixel(int column, int line, uint8_t color, bool xorMode);

    Frame frame_{};
    std::unique_ptr<Presenter> presenter_;
    std::function<void(const Region&)> painter_;
    Region damage_{};
    bool drawn_ = true;  // something changed since the last present
    bool painting_ = false;
    Position pointer_{kColumns / 2, kLines / 2};
    int pointerImage_ = IMAGE_NORMAL;
    bool pointerVisible_ = false;
    Region caret_{};
    bool caretVisible_ = false;
    Display* previous_ = nullptr;
};
