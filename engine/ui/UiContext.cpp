/*
 * Installs the context first and then its members, and uninstalls them in reverse, so the context
 * itself is the last to go.
 */
#include "engine/ui/UiContext.h"

#include <cassert>

namespace engine {

UiContext::UiContext() {
  assert(!CurrentOrNull() && "one interface context at a time");
  Install(*this);
  Screen::Install(screen_);
  UiAtlas::Install(atlas_);
  FontLibrary::Install(fonts_);
  Bindings::Install(bindings_);
}

UiContext::~UiContext() {
  Bindings::Uninstall(bindings_);
  FontLibrary::Uninstall(fonts_);
  UiAtlas::Uninstall(atlas_);
  Screen::Uninstall(screen_);
  Uninstall(*this);
}

}  // namespace engine
