#pragma once
// The interface's part of a run: the screen, the UI atlas and its fonts, the operations layouts and
// scripts bind to, the enabled canvases and 3D views, the back stack of the panels the back button
// closes and the text input with the keyboard focus, made and installed together.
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

class Canvas;
class CloseOnBack;
class TextInput;
class UiModelView;

/// Owns and installs `Screen::Current()`, `UiAtlas::Current()`, `FontLibrary::Current()` (over that
/// atlas) and `Bindings::Current()` (empty: the libraries' `Register<Library>()` fill it) from
/// construction to destruction, and is itself `UiContext::Current()`, the holder of the enabled
/// canvases (Canvas), 3D views (UiModelView), the back stack (CloseOnBack) and the focus (TextInput).
/// Made before the world it serves and gone after it: declare it before the SceneContext, so the
/// objects' disable handlers still find it. Cheap to make (the atlas's pixels cost memory only once
/// painted). One at a time; main thread only.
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
  /// The enabled canvases and 3D views, in enabling order.
  std::vector<Canvas*>& canvases() { return canvases_; }
  std::vector<UiModelView*>& modelViews() { return modelViews_; }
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
  std::vector<Canvas*> canvases_;
  std::vector<UiModelView*> modelViews_;
  std::vector<Ref<CloseOnBack>> backStack_;
  Ref<TextInput> textFocus_;
};

}  // namespace engine
