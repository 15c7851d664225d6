// BUTTON: a bevelled push button with a text ('&' marks its hot key) and an optional bitmap.
// Enter, Space or its hot key choose it (CC_SELECT with an event of type CC_SELECT); a click
// released over it chooses it with the release event; with BTF_DOUBLE_CLICK a double click
// gives CC_DOUBLE_CLICK. Its value tells the handlers which button called them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/toolkit/display_image.h"
#include "platform/toolkit/window_object.h"

class UI_STORAGE;
class STORAGE_STREAM;

class Button : public WindowObject {
public:
    // A button built in code: left, top and width in cells (mini-cells with WOF_MINICELL),
    // one cell high or, with BTF_AUTO_SIZE, as high as its text and bitmap need. The text is
    // copied; a bitmap name is read from the default storage.
    Button(int left, int top, int width, const char* text, uint16_t buttonFlags,
           uint16_t objectFlags, UserFunction userFunction = nullptr, int value = 0,
           const char* bitmapName = nullptr);
    static std::unique_ptr<WindowObject> New(const char* name, UI_STORAGE* storage,
                                             STORAGE_STREAM* stream);

    uint16_t buttonFlags = 0;   // BTF_ bits
    uint16_t buttonStatus = 0;  // set from the flags when the button is made
    std::string bitmapName;
    DisplayImage bitmap;               // empty: no image
    std::vector<uint8_t> bitmapBytes;  // kept only with BTF_KEEP_BITMAP

    const char* GetText() const override { return text_.c_str(); }
    void SetText(const char* text) override;
    int HandleEvent(const Event& event) override;
    void Draw(Display& display, const Region& clip) override;
    void Layout(const Region& client) override;
    uint8_t HotKey() const override;
    // The height the button needs with BTF_AUTO_SIZE (text, bitmap, bevel).
    int NaturalHeight() const;

private:
    void ReadBitmap(UI_STORAGE* storage);
    std::string text_;
    bool pressed_ = false;
    bool swallowRelease_ = false;
};

// The button of the programs' lists and dialogs, built in code (same arguments as above).
std::unique_ptr<Button> CreateButton(int left, int top, int width, const char* text,
                                     uint16_t buttonFlags, uint16_t objectFlags,
                                     UserFunction userFunction, int value, const char* bitmapName);
