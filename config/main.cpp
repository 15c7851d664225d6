/*
 * Hands control to ocfg4_main, whose result becomes the exit status.
 */
#include "config/ocfg4_main.h"

int main() { return ocfg4_main(); }
