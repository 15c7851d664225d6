// The screen saver's logo: a small window with the logo icon, "Orbik v4.0" and the time,
// placed at the next random place on the blanked screen. The window manager owns it.
#pragma once

// Creates the logo window at a place drawn from the run time's pseudo-random generator (never
// seeded, so every run visits the same places in the same order), showing time_text, and adds
// it to the window manager. Left 0..630 and top 0..150 in mini-cells; the window manager moves
// a window that sticks out of the screen inside.
void orbik_show_logo();
