// The window the toolkit's benchmarks show: a dialog of the size and kind the programs use
// (border, title, prompts, fields, a list of buttons, two buttons), the first field focused.
#pragma once

#include <memory>
#include <string>

#include "platform/toolkit/border.h"
#include "platform/toolkit/button.h"
#include "platform/toolkit/prompt.h"
#include "platform/toolkit/string_field.h"
#include "platform/toolkit/title.h"
#include "platform/toolkit/vt_list.h"

inline std::unique_ptr<Window> BenchWindow() {
    auto w = std::make_unique<Window>(4, 2, 70, 16, 0);
    w->stringID = "BENCH_WINDOW";
    w->AddChild(std::make_unique<Border>());
    w->AddChild(std::make_unique<Title>("Benchmark"));
    w->AddChild(std::make_unique<Prompt>(1, 0, "&Name:"));
    auto field = std::make_unique<StringField>(12, 0, 40, "", 60, 0, 0);
    field->stringID = "BENCH_FIELD";
    w->AddChild(std::move(field));
    w->AddChild(std::make_unique<Prompt>(1, 1, "&Path:"));
    w->AddChild(std::make_unique<StringField>(12, 1, 40, "c:\\games", 60, 0, 0));
    auto list = std::make_unique<VtList>(1, 3, 30, 10);
    for (int i = 0; i < 20; ++i) {
        list->AddChild(CreateButton(0, 0, 22, ("Entry " + std::to_string(i)).c_str(), 0x51, 0,
                                    nullptr, 0, ""));
    }
    w->AddChild(std::move(list));
    w->AddChild(CreateButton(40, 12, 10, "&OK", BTF_NO_TOGGLE, 0, nullptr, 0, nullptr));
    w->AddChild(CreateButton(54, 12, 10, "&Cancel", BTF_NO_TOGGLE, 0, nullptr, 99, nullptr));
    return w;
}
