/*
 * Draws rectangles, lines, text, bevels and images as colour indices into one framebuffer held in
 * memory, and turns that into presented frames. The drawing operations clip to the screen and an
 * optional region, write pixels and set a flag through Touch. Flush is the way out: it lets the
 * painter repaint the damaged area, then, if the flag is set, lays caret and pointer over a copy
 * of the framebuffer and hands that copy to the presenter. The unit conversions work on the active
 * display's ratios, or on a static set when no display exists.
 */
#include "platform/toolkit/display.h"

#include <algorithm>
#include <cstdlib>

#include "base/ascii_case.h"
#include "platform/toolkit/codes.h"
#include "platform/toolkit/font.h"
#include "platform/toolkit/pointer_images.h"
#include "platform/toolkit/presenter.h"
#include "platform/toolkit/presenter_choice.h"

namespace {

// Head of a chain of displays linked through previous_: deleting the active one makes the one
// before it active again.
Display* active_display = nullptr;
int lost_exit_code = 1;

const Region kScreen{0, 0, Display::kColumns - 1, Display::kLines - 1};

uint8_t ShadeColor(uint16_t id) { return LookupPalette({id}, 0).colorForeground; }

}  // namespace

// The presenter is opened only for the VGA mode; in both cases the framebuffer is filled, so
// drawing can start at once.
Display::Display(int mode) : presenter_(MakePresenter()) {
    previous_ = active_display;
    active_display = this;
    installed = mode == DISPLAY_MODE_VGA && presenter_->Open();
    FillRegion(kScreen, background_palette);
}

Display::~Display() {
    if (active_display == this) active_display = previous_;
    presenter_.reset();
}

Display* Display::Active() { return active_display; }

void Display::SetLostExitCode(int code) { lost_exit_code = code; }

int Display::LostExitCode() { return lost_exit_code; }

// The reference is to live state, so a caller that swaps ratios has to put them back. Ratios set
// on the defaults do not carry over to a display created later.
DisplayUnits& DisplayUnits::Current() {
    static DisplayUnits defaults;
    if (active_display) return *active_display;
    return defaults;
}

// ---- Units ----

namespace {

// Pixels of a stored region: the ratios of a damaged file can make any number of them, and a
// region far off the screen is as good as any, so that sums of nested regions stay in range.
constexpr int64_t kPixelLimit = int64_t{1} << 24;

// The division truncates toward zero: 7 mini-cells of 8 * 1 / 10 pixels are 56 / 10 = 5 pixels. A
// zero denominator counts whole cells instead of dividing.
int Pixels(int64_t units, int cell, int32_t numerator, int32_t denominator) {
    const int64_t pixels = denominator == 0 ? units * cell : units * cell * numerator / denominator;
    return static_cast<int>(std::clamp(pixels, -kPixelLimit, kPixelLimit));
}

}  // namespace

int DisplayUnits::MiniCellsToColumns(int n) const {
    return Pixels(n, cellWidth, xNumerator, xDenominator);
}

int DisplayUnits::MiniCellsToLines(int n) const {
    return Pixels(n, cellHeight, yNumerator, yDenominator);
}

Region DisplayUnits::StoredToPixels(int left, int top, int right, int bottom, bool miniCell) const {
    if (miniCell) {
        // The far edge is the start of the next unit minus one pixel, so neighbours neither
        // overlap nor leave a gap despite the rounding. With the default ratios, mini-cells 0 to 9
        // give columns 0 to 7, and a region starting at mini-cell 10 starts at column 8.
        return {MiniCellsToColumns(left), MiniCellsToLines(top), MiniCellsToColumns(right + 1) - 1,
                MiniCellsToLines(bottom + 1) - 1};
    }
    return {left * cellWidth, top * cellHeight, (right + 1) * cellWidth - 1,
            (bottom + 1) * cellHeight - 1};
}

// ---- Drawing ----

void Display::Touch(const Region& region) {
    (void)region;
    // No area is kept: after any drawing the next Flush presents the whole frame.
    drawn_ = true;
}

// Does no bounds check, so callers must clip first. The mask keeps stored values within 0 to 15,
// and xoring the same colour twice restores the pixel.
void Display::PutPixel(int column, int line, uint8_t color, bool xorMode) {
    uint8_t& p = frame_[static_cast<size_t>(line) * kColumns + static_cast<size_t>(column)];
    p = xorMode ? static_cast<uint8_t>((p ^ color) & 0x0F) : static_cast<uint8_t>(color & 0x0F);
}

uint8_t Display::Pixel(int column, int line) const {
    if (!kScreen.Contains({column, line})) return 0;
    return frame_[static_cast<size_t>(line) * kColumns + static_cast<size_t>(column)];
}

void Display::FillRegion(const Region& region, const Palette& palette, const Region* clip) {
    Region r = region.Intersect(kScreen);
    if (clip) r = r.Intersect(*clip);
    // Past this point the region lies inside the screen, which the raw row pointers below rely on.
    if (r.IsEmpty()) return;
    const bool checker = palette.fillPattern == PTN_CHECKERBOARD;
    for (int y = r.top; y <= r.bottom; ++y) {
        uint8_t* row = &frame_[static_cast<size_t>(y) * kColumns];
        if (!checker) {
            std::fill(row + r.left, row + r.right + 1, palette.colorBackground & 0x0F);
            continue;
        }
        // The pattern follows screen coordinates, not the region's corner, so repainting a clipped
        // part continues the squares around it without a seam.
        for (int x = r.left; x <= r.right; ++x) {
            row[x] = ((x + y) & 1) == 0 ? palette.colorForeground & 0x0F
                                        : palette.colorBackground & 0x0F;
        }
    }
    Touch(r);
}

void Display::DrawRectangle(const Region& region, const Palette& palette, int width, bool fill,
                            bool xorMode, const Region* clip) {
    if (fill) FillRegion(region, palette, clip);
    // Each further pixel of width is another ring one step inside the last; a width larger than
    // the region ends at the first empty ring.
    for (int i = 0; i < width; ++i) {
        const Region e = region.Inset(i);
        if (e.IsEmpty()) break;
        const uint8_t c = palette.colorForeground;
        DrawLine(e.left, e.top, e.right, e.top, c, xorMode, clip);
        if (e.bottom != e.top) DrawLine(e.left, e.bottom, e.right, e.bottom, c, xorMode, clip);
        if (e.bottom - e.top >= 2) {
            DrawLine(e.left, e.top + 1, e.left, e.bottom - 1, c, xorMode, clip);
            if (e.right != e.left)
                DrawLine(e.right, e.top + 1, e.right, e.bottom - 1, c, xorMode, clip);
        }
    }
}

void Display::DrawLine(int column1, int line1, int column2, int line2, uint8_t color, bool xorMode,
                       const Region* clip) {
    Region limit = kScreen;
    if (clip) limit = limit.Intersect(*clip);
    if (limit.IsEmpty()) return;
    const Region box{std::min(column1, column2), std::min(line1, line2), std::max(column1, column2),
                     std::max(line1, line2)};
    if (!box.Overlaps(limit)) return;
    if (column1 == column2 || line1 == line2) {
        // Across or down (every line the objects draw): only the part inside the limit is
        // walked, however far the line reaches (the region of a damaged window may).
        const Region part = box.Intersect(limit);
        // The box is one pixel thick, so this double loop walks a single row or column.
        for (int y = part.top; y <= part.bottom; ++y) {
            for (int x = part.left; x <= part.right; ++x) PutPixel(x, y, color, xorMode);
        }
        Touch({});
        return;
    }
    // Bresenham; every pixel tested against the limit.
    const int64_t dx = std::abs(int64_t{column2} - column1);
    // dy is kept negative, so err = dx + dy weighs both directions in one number. From (0,0) to
    // (3,1), dx is 3, dy is -1 and err starts at 2; the pixels are (0,0), (1,0), (2,1) and (3,1).
    const int64_t dy = -std::abs(int64_t{line2} - line1);
    const int sx = column1 < column2 ? 1 : -1;
    const int sy = line1 < line2 ? 1 : -1;
    int64_t err = dx + dy;
    int x = column1, y = line1;
    for (;;) {
        if (limit.Contains({x, y})) PutPixel(x, y, color, xorMode);
        if (x == column2 && y == line2) break;
        // Both tests use the error from before the step, so one pass can move across and down
        // together.
        const int64_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    Touch({});
}

// Since it xors, a second call with the same region and clip removes the outline, provided the
// pixels beneath have not changed.
void Display::DrawFocusOutline(const Region& region, const Region* clip) {
    Region limit = kScreen;
    if (clip) limit = limit.Intersect(*clip);
    auto dot = [&](int x, int y) {
        if (((x + y) & 1) == 0 && limit.Contains({x, y})) PutPixel(x, y, 0x0F, true);
    };
    // Only the columns and lines inside the limit are walked, however large the region.
    for (int x = std::max(region.left, limit.left); x <= std::min(region.right, limit.right); ++x) {
        dot(x, region.top);
        if (region.bottom != region.top) dot(x, region.bottom);
    }
    // Starts below the top line and stops above the bottom one, so that corner dots are not xored
    // twice and lost.
    for (int y = std::max(region.top + 1, limit.top); y < region.bottom && y <= limit.bottom; ++y) {
        dot(region.left, y);
        if (region.right != region.left) dot(region.right, y);
    }
    Touch({});
}

void Display::DrawBevel(const Region& region, bool raised, int depth, const Region* clip) {
    for (int i = 0; i < depth; ++i) {
        const Region e = region.Inset(i);
        if (e.IsEmpty()) break;
        uint8_t lit, dark;
        if (raised) {
            lit = ShadeColor(ID_SHADE_LIGHT);
            dark = ShadeColor(i == 0 ? ID_SHADE_OUTLINE : ID_SHADE_SHADOW);
        } else {
            lit = ShadeColor(i == 0 ? ID_SHADE_SHADOW : ID_SHADE_DEEP);
            dark = ShadeColor(i == 0 ? ID_SHADE_LIGHT : ID_SHADE_FACE);
        }
        // The lit lines stop one pixel short, leaving the top-right and bottom-left corners to the
        // dark shade.
        DrawLine(e.left, e.top, e.right - 1, e.top, lit, false, clip);
        DrawLine(e.left, e.top, e.left, e.bottom - 1, lit, false, clip);
        DrawLine(e.left, e.bottom, e.right, e.bottom, dark, false, clip);
        DrawLine(e.right, e.top, e.right, e.bottom, dark, false, clip);
    }
}

void Display::DrawText(int column, int line, std::string_view text, uint8_t color,
                       const Region* clip, bool hotKeys) {
    Region limit = kScreen;
    if (clip) limit = limit.Intersect(*clip);
    if (limit.IsEmpty()) return;
    int x = column;
    for (size_t i = 0; i < text.size(); ++i) {
        bool underline = false;
        // The mark takes no room itself. In "&File" the F is underlined, "&&" draws one plain '&',
        // and a lone '&' at the end draws nothing.
        if (hotKeys && text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] != '&') underline = true;
            ++i;
            if (i >= text.size()) break;
        }
        // x only grows, so nothing after this character can be visible. A character left of the
        // limit is skipped but still advances x.
        if (x > limit.right) break;
        if (x + 7 >= limit.left) {
            // The cast matters for codes from 128 up, which a signed char would turn into a
            // negative index.
            const auto& glyph = kFont8x16[static_cast<uint8_t>(text[i])];
            for (int row = 0; row < 16; ++row) {
                const int y = line + row;
                if (y < limit.top || y > limit.bottom) continue;
                unsigned bits = glyph[static_cast<size_t>(row)];
                if (underline && row == 14) bits = 0xFF;
                for (int b = 0; b < 8; ++b) {
                    if ((bits & (0x80u >> b)) && limit.Contains({x + b, y})) {
                        PutPixel(x + b, y, color, false);
                    }
                }
            }
        }
        x += CharWidth();
    }
    Touch({});
}

// Has to skip marks exactly as DrawText does, or measured and drawn text differ. "&Save && Exit"
// with hot keys counts 11 characters, 88 pixels.
int Display::TextWidth(std::string_view text, bool hotKeys) {
    int n = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (hotKeys && text[i] == '&') {
            ++i;
            if (i >= text.size()) break;
        }
        ++n;
    }
    return n * CharWidth();
}

// The first single mark wins, and a doubled one is stepped over as a pair: "R&&D &Run" gives 'R'
// from "Run".
uint8_t Display::HotKeyOf(std::string_view text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<uint8_t>(base::ascii_upper(text[i + 1]));
    }
    return 0;
}

void Display::DrawImage(int column, int line, const DisplayImage& image, const Region* clip) {
    // An image with fewer pixels than its size calls for is not drawn at all, which keeps the
    // reads below in range.
    if (image.IsEmpty() || image.pixels.size() < static_cast<size_t>(image.width) * image.height) {
        return;
    }
    Region limit = kScreen;
    if (clip) limit = limit.Intersect(*clip);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t p = image.pixels[static_cast<size_t>(y) * image.width + x];
            if (p > 15 || !limit.Contains({column + x, line + y})) continue;
            PutPixel(column + x, line + y, p, false);
        }
    }
    Touch({});
}

// ---- Frames ----

void Display::ComposeFrame(Frame& out) const {
    // The overlays go into the copy only, so moving the caret or pointer needs no repainting of
    // what lay beneath.
    out = frame_;
    auto put = [&](int x, int y, uint8_t c, bool xorMode) {
        if (!kScreen.Contains({x, y})) return;
        uint8_t& p = out[static_cast<size_t>(y) * kColumns + static_cast<size_t>(x)];
        p = xorMode ? static_cast<uint8_t>((p ^ c) & 0x0F) : c;
    };
    if (caretVisible_) {
        for (int y = caret_.top; y <= caret_.bottom; ++y) {
            for (int x = caret_.left; x <= caret_.right; ++x) put(x, y, 0x0F, true);
        }
    }
    // Drawn after the caret, so the pointer covers it where they meet.
    if (pointerVisible_) {
        const PointerPicture& image = pointerImage_ == IMAGE_WAIT ? kWaitPointer : kArrowPointer;
        for (int row = 0; row < static_cast<int>(image.rows.size()); ++row) {
            const std::string_view r = image.rows[static_cast<size_t>(row)];
            for (int col = 0; col < static_cast<int>(r.size()); ++col) {
                const char c = r[static_cast<size_t>(col)];
                if (c == ' ') continue;
                // Shifts the picture so that its hot spot falls on the pointer position; parts
                // beyond the screen edge are dropped by put.
                put(pointer_.column - image.hotColumn + col, pointer_.line - image.hotLine + row,
                    c == '#' ? 0 : 15, false);
            }
        }
    }
}

void Display::SetPainter(std::function<void(const Region&)> painter) {
    painter_ = std::move(painter);
}

void Display::Invalidate(const Region& area) {
    const Region r = area.Intersect(kScreen);
    // Damage is held as one region, so separate areas are painted together in one painter call.
    if (!r.IsEmpty()) damage_ = damage_.Union(r);
}

void Display::Flush() {
    // Without a painter the damage stays and keeps growing. The painting_ flag stops a Flush made
    // inside the painter from starting it again.
    if (!damage_.IsEmpty() && painter_ && !painting_) {
        const Region area = damage_;
        // Cleared before the call, so that areas the painter itself invalidates are kept for the
        // next Flush.
        damage_ = {};
        painting_ = true;
        painter_(area);
        painting_ = false;
        drawn_ = true;
    }
    if (!drawn_) return;
    drawn_ = false;
    // Tested only after painting, so the framebuffer stays current even when nothing can be shown.
    if (!installed) return;
    Frame composed;
    ComposeFrame(composed);
    presenter_->Present(composed);
}

void Display::SetPointer(Position position, int image, bool visible) {
    // An unchanged pointer must not set drawn_, or every repeated call would cost a full frame.
    if (position == pointer_ && image == pointerImage_ && visible == pointerVisible_) return;
    pointer_ = position;
    pointerImage_ = image;
    pointerVisible_ = visible;
    drawn_ = true;
}

void Display::SetCaret(const Region& caret, bool visible) {
    if (caret == caret_ && visible == caretVisible_) return;
    caret_ = caret;
    caretVisible_ = visible;
    drawn_ = true;
}
