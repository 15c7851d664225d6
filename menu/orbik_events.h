// The menu program's own event types, put at the end of the toolkit's queue.
#pragma once

// Queued at start-up so that the first turn of the main loop takes an event; also what the
// key or click that wakes a blanked screen becomes.
constexpr int EV_IDLE = 10000;
// Put by the path and sub-menu buttons: the main loop rebuilds both lists.
constexpr int EV_REBUILD_LISTS = 10005;
