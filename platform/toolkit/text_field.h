// TEXT: a text of several lines, wrapped at words to the object's width, in a sunken frame
// (flat with WOF_NO_FRAME). Editable unless WOF_VIEW_ONLY: typing inserts at the caret,
// Enter breaks the line, up to `maxLength` characters. It may hold children like a window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/toolkit/window.h"

class TextField : public Window {
public:
    // Built in code: left, top, width and height in cells (mini-cells with WOF_MINICELL).
    TextField(int left, int top, int width, int height, const char* text, int maxLength,
              uint16_t windowFlags, uint16_t objectFlags, UserFunction userFunction = nullptr);
    static std::unique_ptr<WindowObject> New(const char* name, UI_STORAGE* storage,
                                             STORAGE_STREAM* stream);

    int maxLength = 0;

    const char* GetText() const override { return text_.c_str(); }
    void SetText(const char* text) override;
    int HandleEvent(const Event& event) override;
    void Draw(Display& display, const Region& clip) override;
    bool IsSelectable() const override;
    void FocusChanged(bool focused) override;
    uint16_t DrawState() const override;

    // The lines the text wraps into at `columns` characters (tested).
    static std::vector<std::string> Wrap(const std::string& text, int columns);

private:
    std::string text_;
    size_t caret_ = 0;
};
