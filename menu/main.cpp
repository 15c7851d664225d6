/*
 * Hands control to orbik_main and returns its result as the exit code.
 */
#include "menu/orbik_main.h"

int main() { return orbik_main(); }
