#pragma once
// The interface's part of a run: the screen, the UI atlas and its fonts, the operations layouts and
// scripts bind to, the back stack of the panels the back button closes and the text input with the
// keyboard focus, made and installed together.
// The engine context holds one; a test of the interface alone (layouts, routing, drawing) makes this
// one beside its SceneContext.
#include <vector>

#include "engine/core/Installed.h"
#include "engine/scene/Object.h"
#include "engine/ui/Bindings.h"
#include "engine/ui/Font.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiAtlas.h"

namespace engine {

class CloseOnBack;
class TextInput;

/// Owns and installs `Screen::Current()`, `UiAtlas::Current()`, `FontLibrary::Current()` (over that
/// atlas) and `Bindings::Current()` (empty: the libraries' `Register<Library>()` fill it) from
/// construction to destruction, and is itself `UiContext::Current()`, the holder of
/// the back stack (CloseOnBack) and the focus (TextInput). Made before the world it serves and gone
/// after it: declare it before the SceneContext, so the objects' disable handlers still find it. The
/// atlas's pixels (16 MB) are allocated when it is made. One at a time; main thread only.
class UiContext : public Installed<UiContext> {
 public:
  UiContext();
  ~UiContext();
  UiContext(const UiContext&) = delete;
  UiContext& operator=(const UiContext&) = delete;

  Screen& screen() { return screen_; }
  UiAtlas& atlas() { return atlas_; }
  FontLibrary& fonts() { return fonts_; }
  Bindings& bindings() { return bindings_; }
  /// The shown panels the back button may close, in the order they were shown.
  std::vector<Ref<CloseOnBack>>& backStack() { return backStack_; }
  /// The text input that has the keyboard focus (absent: none).
  Ref<TextInput>& textFocus() { return textFocus_; }
  const Ref<TextInput>& textFocus() const { return textFocus_; }

 private:
  Screen screen_;
  UiAtlas atlas_;
  FontLibrary fonts_{atlas_};
  Bindings bindings_;
  std::vector<Ref<CloseOnBack>> backStack_;
  Ref<TextInput> textFocus_;
};

}  // namespace engine
