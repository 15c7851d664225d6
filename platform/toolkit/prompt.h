// PROMPT: a label drawn on its window's background. A '&' in its text marks a hot key that
// moves the focus to the field after the prompt.
#pragma once

#include <memory>
#include <string>

#include "platform/toolkit/window_object.h"

class UI_STORAGE;
class STORAGE_STREAM;

class Prompt : public WindowObject {
public:
    // Built in code: left and top in cells (mini-cells with WOF_MINICELL); as wide as its text.
    Prompt(int left, int top, const char* text, uint16_t objectFlags = 0);
    static std::unique_ptr<WindowObject> New(const char* name, UI_STORAGE* storage,
                                             STORAGE_STREAM* stream);

    const char* GetText() const override { return text_.c_str(); }
    void SetText(const char* text) override;
    void Draw(Display& display, const Region& clip) override;
    bool IsSelectable() const override { return false; }
    uint8_t HotKey() const override;

private:
    std::string text_;
};
