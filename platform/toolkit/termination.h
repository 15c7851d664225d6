// The end that SIGTERM and SIGHUP ask for (the session ending, a kill): the handlers only note
// the signal and wake the event wait; the event manager ends the process with that signal
// when it next looks for input, between two of the program's operations, so that no file is
// left half written. Nothing is torn down: the files are as the last operation left them.
#pragma once

// Installs the handlers (once; later calls do nothing).
void InstallTerminationHandlers();
// A descriptor that becomes readable when a signal came (for a wait on descriptors), or -1
// before the handlers are installed.
int TerminationWakeDescriptor();
// When a signal came: ends the process with it. Otherwise returns.
void EndIfTerminationRequested();
