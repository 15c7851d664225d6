#include "platform/toolkit/keyboard_device.h"

#include "platform/toolkit/event_manager.h"
#include "platform/toolkit/keyboard_table.h"

void KeyboardDevice::Take(const HostInput& input, EventManager& events) {
    Event event;
    event.shiftState = input.shiftState;
    if (input.kind == HostInput::Kind::Close) {
        event.type = EV_WINDOW_CLOSE;
        events.PutEvent(event, PUT_AT_FRONT);
        return;
    }
    if (input.kind != HostInput::Kind::Key || !input.pressed) return;
    if (IsCtrlBreak(input.scanCode, input.extended, input.shiftState)) {
        event.type = CC_EXIT;
        event.rawCode = RAW_CTRL_BREAK;
        events.PutEvent(event, PUT_AT_FRONT);
        return;
    }
    const auto key = TranslateKey(input.scanCode, input.extended, input.shiftState);
    if (!key) {
        // A host key the PC lacks that types a character: the character alone, scan code 0,
        // as DOS gives one typed with Alt and the keypad digits.
        if (!input.layoutKnown || input.layoutCharacter == 0 ||
            (input.shiftState & (SHIFT_ALT | SHIFT_CTRL)) != 0) {
            return;
        }
        event.type = EV_KEY;
        event.rawCode = input.layoutCharacter;
        event.character = input.layoutCharacter;
        events.PutEvent(event, PUT_AT_END);
        return;
    }
    event.rawCode = key->rawCode;
    event.character = key->character;
    // A key that types a character types the one of the host's layout, as a DOS keyboard
    // driver for that layout would; one code page 437 lacks is dropped. Control characters
    // and Alt and Ctrl combinations stay as the PC gives them.
    if (input.layoutKnown && key->character >= ' ' && key->character != 0x7F) {
        if (input.layoutCharacter == 0) return;
        event.character = input.layoutCharacter;
        event.rawCode = static_cast<uint16_t>((key->rawCode & 0xFF00) | input.layoutCharacter);
    }
    if (key->rawCode == RAW_CTRL_C) {
        event.type = CC_EXIT;
        events.PutEvent(event, PUT_AT_FRONT);
        return;
    }
    event.type = EV_KEY;
    events.PutEvent(event, PUT_AT_END);
}
