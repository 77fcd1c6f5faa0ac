/*
 * Keeps the one GameLinks table, built empty on first use.
 */
#include "game/flow/GameLinks.h"

namespace flow {

GameLinks& Links() {
  static GameLinks links;
  return links;
}

}  // namespace flow
