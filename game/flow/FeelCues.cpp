/*
 * Provides one FeelCues object, constructed on the first Cues() call.
 */
#include "game/flow/FeelCues.h"

namespace flow {

FeelCues& Cues() {
  static FeelCues cues;
  return cues;
}

}  // namespace flow
