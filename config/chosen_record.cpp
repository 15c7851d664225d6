#include "config/chosen_record.h"

#include <vector>

ChosenRecord chosen_record(const RecordFile& file) {
    ChosenRecord chosen;
    std::vector<char> value;
    for (std::int16_t field = 1; file.field_width(field) > 0; ++field) {
        value.resize(file.field_width(field));
        file.get_field(field, value.data());
        chosen.fields.append(value.data(), value.size());
    }
    chosen.number = file.record_number();
    return chosen;
}

std::int16_t stand_on_chosen(RecordFile& file, ChosenRecord& chosen) {
    if (file.stand_on_record(chosen.fields, chosen.number) != RF_OK) return RF_ERROR;
    chosen.number = file.record_number();
    return RF_OK;
}
