// What the entry editor does with the file accepted in the file chooser.
#pragma once

// Copies the chosen name into OCFG_ADD_EDIT_FILENAME as NAME_FIELD holds it, and the current
// drive ("c:") and directory ("\games\arcade"), lower-cased, into OCFG_ADD_EDIT_DRIVE and
// OCFG_ADD_EDIT_PATH. With the description still empty it sets focus_hop_pending, so that the
// focus goes to the description once the chooser has closed. Runs while the chosen file's
// directory is current; needs the editor open beneath the chooser.
void take_chosen_file();
