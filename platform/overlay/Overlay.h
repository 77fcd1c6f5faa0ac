#pragma once
// A platform overlay: a template drawn on its own layer over the whole game (a full-screen ad, a
// promotion, a banner strip), living until it is closed. A modal overlay stands for a native view
// over the app: while any is open the game's time and sound are paused, as on a phone. Its controls
// are ordinary UI controls, so a tap in the window, the bot and a script's `press` all reach them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Object.h"

namespace engine {
class SceneObject;
}

namespace platform {

class Overlay {
 public:
  /// Instantiates the template `templateName` (its root carries the canvas) as a root object named
  /// `name`, kept across scene loads. A modal overlay pauses the game until it closes. Returns
  /// nullptr (after logging) when the template cannot be loaded. Main thread.
  static std::unique_ptr<Overlay> Open(std::string_view templateName, std::string name, bool modal);
  /// Closes (see Close).
  ~Overlay();
  Overlay(const Overlay&) = delete;
  Overlay& operator=(const Overlay&) = delete;

  /// Removes the overlay; the game resumes when it was the last modal one. Idempotent.
  void Close();
  bool isOpen() const { return open_; }
  /// The root object, or null once closed.
  engine::SceneObject* root() const;
  /// The object at `path` below the root ("Panel/Close"), or null.
  engine::SceneObject* Find(std::string_view path) const;
  /// Sets the text of the Text component at `path` (no effect when there is none).
  void SetText(std::string_view path, std::string text);
  /// Shows or hides the object at `path`.
  void SetShown(std::string_view path, bool shown);
  /// Runs `action` when the button at `path` is clicked, until the overlay closes.
  void OnPress(std::string_view path, std::function<void()> action);

  /// Number of modal overlays open now.
  static int ModalCount();

 private:
  Overlay() = default;
  engine::Ref<engine::SceneObject> root_;
  bool open_ = false;
  bool modal_ = false;
};

}  // namespace platform
