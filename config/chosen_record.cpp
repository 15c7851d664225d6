/*
 * Keeps a record as its joined field bytes plus its number, and later finds it again by them.
 */
#include "config/chosen_record.h"

#include <vector>

ChosenRecord chosen_record(const RecordFile& file) {
    ChosenRecord chosen;
    std::vector<char> value;
    // Fields count from 1; the first width that is not positive ends the loop.
    for (std::int16_t field = 1; file.field_width(field) > 0; ++field) {
        value.resize(file.field_width(field));
        file.get_field(field, value.data());
        chosen.fields.append(value.data(), value.size());
    }
    chosen.number = file.record_number();
    return chosen;
}

StandResult stand_on_chosen(RecordFile& file, ChosenRecord& chosen) {
    if (file.stand_on_record(chosen.fields, chosen.number) != RF_OK) {
        // With no refusal noted, the search simply found no match.
        return file.write_refusal() == WR_NONE ? STAND_GONE : STAND_FAILED;
    }
    const std::int32_t number = file.record_number();
    if (number < 0) return STAND_FAILED;  // a change by number could hit another record
    chosen.number = number;
    return STAND_OK;
}
