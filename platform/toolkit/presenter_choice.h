// The one place where the presenter is chosen: the sdl presenter unless a test or the
// program harness installed a factory of its own before the display is created.
#pragma once

#include <functional>
#include <memory>

#include "platform/toolkit/presenter.h"

using PresenterFactory = std::function<std::unique_ptr<Presenter>()>;

// Installs the factory every later Display uses; an empty function restores the sdl default.
void SetPresenterFactory(PresenterFactory factory);
// A new presenter from the installed factory (sdl by default). Never null.
std::unique_ptr<Presenter> MakePresenter();
