// STRING: a one-line text field in a sunken frame: typing, Backspace, Delete, Home, End and
// the arrows edit it up to `maxLength` characters; with STF_PASSWORD it shows '*' for each
// character. Enter calls its user function with CC_SELECT. DATE, TIME and INTEGER build on it.
#pragma once

#include <memory>
#include <string>

#include "platform/toolkit/window_object.h"

class UI_STORAGE;
class STORAGE_STREAM;
struct StringRecord;

class StringField : public WindowObject {
public:
    // Built in code: left, top and width in cells (mini-cells with WOF_MINICELL), one line.
    StringField(int left, int top, int width, const char* text, int maxLength, uint16_t stringFlags,
                uint16_t objectFlags, UserFunction userFunction = nullptr);
    static std::unique_ptr<WindowObject> New(const char* name, UI_STORAGE* storage,
                                             STORAGE_STREAM* stream);

    uint16_t stringFlags = 0;  // STF_ bits
    int maxLength = 0;

    const char* GetText() const override { return text_.c_str(); }
    void SetText(const char* text) override;
    int HandleEvent(const Event& event) override;
    void Draw(Display& display, const Region& clip) override;
    void FocusChanged(bool focused) override;
    bool IsSelectable() const override;

protected:
    explicit StringField(int16_t classID);
    // A field of class `classID` built in code, without a text yet.
    StringField(int16_t classID, int left, int top, int width, int maxLength, uint16_t objectFlags,
                UserFunction userFunction);
    // The stored STRING record: base, flags, maximum length and text.
    void TakeRecord(const StringRecord& record);
    // The text as shown (password stars, formatted values).
    virtual std::string Shown() const;
    // Called when editing ends (focus leaves, Enter): DATE, TIME, INTEGER read their value.
    virtual void Commit() {}
    // Whether a typed character may go in (INTEGER: digits and a leading minus).
    virtual bool Accepts(char c) const {
        (void)c;
        return true;
    }
    void PlaceCaret();

    std::string text_;
    size_t caret_ = 0;
    size_t scroll_ = 0;  // first character shown
};
