#pragma once
// SIGINT, SIGTERM and SIGHUP (the terminal closed) ask a run to stop instead of killing it: the handler only
// notes the signal, the frame loop reads the note between frames and ends the run the ordinary way (final
// trace line, store closed). A second signal while the first is being handled ends the process at once.

/// Installs the handlers; call first thing in main, before any library sets its own (SDL keeps
/// handlers that are already installed).
void InstallStopSignals();
/// The signal that asked the run to stop, or 0.
int StopSignal();
/// "SIGINT", "SIGTERM", "SIGHUP", else "a signal".
const char* StopSignalName(int signal);
