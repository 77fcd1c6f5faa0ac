#pragma once
// Moves work from other threads to the main thread: RunInUpdate (any thread) adds an action under the
// lock; once a frame, on the main thread, every pending action runs in the order it was added. An
// action added while the list is being run waits for the next frame.
#include <functional>
#include <mutex>
#include <vector>

#include "engine/scene/Component.h"

namespace BrellowCrossPromotion::NativeSDK {

class MainThreadExecuter final : public engine::Component {
 public:
  static constexpr const char* kObjectName = "__BrellowMainThreadExecuter";

  /// Main thread only: makes the executer's object (kept across scene loads) if there is none.
  static void Initialize();
  /// The executer; asserts that Initialize ran (it must be made on the main thread).
  static MainThreadExecuter& Instance();
  static bool Exists();

  /// Any thread: queues `pAction` for the next run of the main thread's list.
  void RunInUpdate(std::function<void()> pAction);
  /// Main thread, once a frame: `beforeRun`, then every pending action, in order.
  void Update() override;
  void OnDestroy() override;
  /// Work done once a frame just before the pending actions run (the native library's clock).
  std::function<void()> beforeRun;

  size_t pending() const;

 private:
  mutable std::mutex _lock;
  std::vector<std::function<void()>> _updateActions;
  std::vector<std::function<void()>> _running;
};

}  // namespace BrellowCrossPromotion::NativeSDK
