/*
 * Holds the list of quit-flag setters shared by the singleton types and runs them on quit.
 */
#include "toolkit/Singleton.h"

namespace BrellowTools {

std::vector<void (*)()>& detail::QuitHooks() {
  static std::vector<void (*)()> hooks;
  return hooks;
}

void NotifyApplicationQuit() {
  for (auto hook : detail::QuitHooks()) hook();
}

}  // namespace BrellowTools
