/*
 * Turns stop signals into a flag that ordinary code polls: the handler stores the number in
 * g_signal, and StopSignal returns it.
 */
#include "app/StopSignals.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t g_signal = 0;

void OnStopSignal(int signal) {
  if (g_signal != 0) {
    // Asked twice: the user wants out now.
    std::signal(signal, SIG_DFL);
    // The signal is blocked while its handler runs, so this one takes effect, with the default
    // action, once the handler returns.
    std::raise(signal);
    return;
  }
  g_signal = signal;
}

}  // namespace

void InstallStopSignals() {
  struct sigaction action = {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // System calls that a signal interrupts are resumed where possible instead of failing with
  // EINTR.
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);  // the terminal closed: the same clean end
}

int StopSignal() {
  return g_signal;
}

const char* StopSignalName(int signal) {
  switch (signal) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
    case SIGHUP:
      return "SIGHUP";
    default:
      return "a signal";
  }
}
