/*
 * Moves host input through the devices into a bounded queue and hands events out one at a time.
 * GetEvent drives it all: it flushes the display, has Poll fetch input and offer it to the devices
 * that are on, then takes the front of the queue. Devices answer through PutEvent, which may drop
 * an event.
 */
#include "platform/toolkit/event_manager.h"

#include <algorithm>

#include "platform/toolkit/presenter.h"
#include "platform/toolkit/termination.h"

EventManager::EventManager(Display& display, int queueSize)
    : display_(display), queueSize_(std::max(1, queueSize)) {}

EventManager::~EventManager() = default;

void EventManager::AddDevice(std::unique_ptr<Device> device) {
    if (!device) return;
    // Stored before Attach, so the device can already be found by its type while it attaches.
    devices_.push_back(std::move(device));
    devices_.back()->Attach(*this);
}

Device* EventManager::FindDevice(int type) const {
    for (const auto& d : devices_) {
        if (d->type() == type) return d.get();
    }
    return nullptr;
}

void EventManager::Poll(int waitMilliseconds) {
    EndIfTerminationRequested();
    Presenter* presenter = display_.presenter();
    if (presenter == nullptr || !display_.installed) return;
    if (waitMilliseconds != 0) presenter->WaitForInput(waitMilliseconds, queue_.empty());
    // Checked again because a request may arrive during the wait.
    EndIfTerminationRequested();
    input_.clear();
    presenter->TakeInput(input_, queue_.empty());
    // Take must not call AddDevice or GetEvent, since these change the vectors being walked here.
    for (const HostInput& in : input_) {
        for (const auto& d : devices_) {
            if (d->state() == DEVICE_ON) d->Take(in, *this);
        }
    }
}

int EventManager::GetEvent(Event& event, int flags) {
    if (!started_) {
        // The program is ready for input: the start-up (wait) pointer gives way to the arrow.
        started_ = true;
        SetDeviceMode(DEVICE_MOUSE, IMAGE_NORMAL);
    }
    display_.Flush();
    if (!queue_.empty()) {
        Poll(0);  // input first: an exit request goes to the front
    } else {
        if (flags & GET_NO_WAIT) {
            Poll(pollWait_);
        } else {
            // Wait for input that makes an event (a key that makes none, a warp of the pointer).
            while (queue_.empty()) {
                if (!display_.installed) return GET_EMPTY;  // nothing could ever come
                // Input that made no event may still have changed the picture, such as a moved
                // pointer.
                display_.Flush();
                Poll(-1);
            }
        }
    }
    if (queue_.empty()) return GET_EMPTY;
    event = queue_.front();
    queue_.pop_front();
    return GET_OK;
}

void EventManager::SetPollWait(int milliseconds) {
    // The lower bound matters: a negative wait is how GetEvent asks Poll for an open-ended one.
    pollWait_ = std::clamp(milliseconds, 0, kMaxPollWaitMilliseconds);
}

void EventManager::PutEvent(const Event& event, int flags) {
    // A full queue drops the new event even when it is meant for the front; queued ones are not
    // pushed out.
    if (static_cast<int>(queue_.size()) >= queueSize_) return;
    if (flags & PUT_AT_FRONT) {
        queue_.push_front(event);
    } else {
        queue_.push_back(event);
    }
}

void EventManager::SetDeviceMode(int deviceType, int mode) {
    for (const auto& d : devices_) {
        if (d->type() == deviceType) d->SetMode(mode);
    }
}

void EventManager::SetDevicePosition(int deviceType, int column, int line) {
    for (const auto& d : devices_) {
        if (d->type() == deviceType) d->SetPosition(column, line);
    }
}
