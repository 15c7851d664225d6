/*
 * Keeps one program-wide factory, which MakePresenter consults at each call.
 */
#include "platform/toolkit/presenter_choice.h"

#include "platform/toolkit/presenters/sdl/sdl_presenter.h"

namespace {
PresenterFactory installed_factory;
}  // namespace

void SetPresenterFactory(PresenterFactory factory) { installed_factory = std::move(factory); }

std::unique_ptr<Presenter> MakePresenter() {
    if (installed_factory) {
        auto presenter = installed_factory();
        // A factory that returns null falls through to the SDL presenter.
        if (presenter) return presenter;
    }
    return std::make_unique<SdlPresenter>();
}
