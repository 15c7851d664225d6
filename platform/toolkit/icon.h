// ICON: an image with an optional title beneath it. The image is read by name from the
// storage the window is read from ("~UI_ICON"), or from the default storage for icons built
// in code. A click released over it, or Enter, chooses it.
#pragma once

#include <memory>
#include <string>

#include "platform/toolkit/display_image.h"
#include "platform/toolkit/window_object.h"

class UI_STORAGE;
class STORAGE_STREAM;

class Icon : public WindowObject {
public:
    // Built in code: left and top in cells (mini-cells with WOF_MINICELL); sized to the image.
    Icon(int left, int top, const char* imageName, const char* title, uint16_t iconFlags,
         uint16_t objectFlags, UserFunction userFunction = nullptr);
    static std::unique_ptr<WindowObject> New(const char* name, UI_STORAGE* storage,
                                             STORAGE_STREAM* stream);

    uint16_t iconFlags = 0;
    std::string imageName;
    DisplayImage image;

    const char* GetText() const override { return title_.c_str(); }
    void SetText(const char* text) override;
    int HandleEvent(const Event& event) override;
    void Draw(Display& display, const Region& clip) override;
    void Layout(const Region& client) override;

private:
    void ReadImage(UI_STORAGE* storage);
    std::string title_;
};
