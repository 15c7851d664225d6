/*
 * Writes an event as one line of text, codes in hexadecimal and the rest in decimal, then gives
 * the stream its saved format flags back.
 */
#include "platform/toolkit/event.h"

#include <iomanip>

std::ostream& operator<<(std::ostream& os, const Event& event) {
    const auto flags = os.flags();
    os << "Event{type " << event.type << ", raw 0x" << std::hex << std::setw(4) << std::setfill('0')
       << event.rawCode << ", shift 0x" << std::setw(2) << event.shiftState << std::dec << ", char "
       << static_cast<int>(event.character) << ", at " << event.position.column << ","
       << event.position.line << "}";
    os.flags(flags);
    return os;
}
