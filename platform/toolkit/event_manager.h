// The event manager: the queue of events (a fixed number of slots), the devices that fill it
// and the wait for host input. Owns its devices. The program owns the event manager.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "platform/toolkit/device.h"
#include "platform/toolkit/display.h"
#include "platform/toolkit/event.h"

class EventManager {
public:
    // `queueSize` slots (at least 1); takes host input from the display's presenter.
    EventManager(Display& display, int queueSize);
    ~EventManager();
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    // Takes ownership; devices get the host input in the order they were added. Null ignored.
    void AddDevice(std::unique_ptr<Device> device);
    // The first device of `type`, or null.
    Device* FindDevice(int type) const;

    // The first call shows the mouse's normal image (the start-up image goes). Then:
    // paints and presents what changed, polls the devices, then takes the first event into
    // `event`: GET_OK. flags GET_WAIT waits for one; GET_NO_WAIT returns GET_EMPTY when the
    // queue stays empty, after waiting at most the poll wait (SetPollWait) for host input
    // (woken at once by input), so that a polling loop does not keep a processor busy. A SIGTERM or
    // SIGHUP noted meanwhile (termination.h) ends the process here.
    int GetEvent(Event& event, int flags);
    // A copy of `event` at the end (PUT_AT_END) or the front (PUT_AT_FRONT) of the queue;
    // lost when the queue is full.
    void PutEvent(const Event& event, int flags);
    // DEVICE_ON / DEVICE_OFF / IMAGE_NORMAL / IMAGE_WAIT for the devices of `deviceType`.
    void SetDeviceMode(int deviceType, int mode);
    // Places the mouse pointer or the caret (screen pixels); no event.
    void SetDevicePosition(int deviceType, int column, int line);

    // How long GET_NO_WAIT may wait for input from now on: a polling program that knows when
    // it next has something to do (its clock's next second, a deadline) sleeps until then.
    // kPollWaitMilliseconds unless set; 0 to kMaxPollWaitMilliseconds.
    void SetPollWait(int milliseconds);

    int QueuedCount() const { return static_cast<int>(queue_.size()); }
    int QueueSize() const { return queueSize_; }
    Display& display() const { return display_; }

    // Long enough that an idle polling loop turns only 20 times a second, short enough that a
    // clock showing seconds still changes on time.
    static constexpr int kPollWaitMilliseconds = 50;
    static constexpr int kMaxPollWaitMilliseconds = 1000;

private:
    void Poll(int waitMilliseconds);

    Display& display_;
    int queueSize_;
    bool started_ = false;
    int pollWait_ = kPollWaitMilliseconds;
    std::deque<Event> queue_;
    std::vector<std::unique_ptr<Device>> devices_;
    std::vector<HostInput> input_;
};
