#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Input;
}

/// What a recorded session starts from, written at the top of its file.
struct RecordingHeader {
  uint64_t seed = 1;
  int width = 540, height = 1170;  ///< the screen, in pixels
  std::string language;
  bool debug = false;  ///< the debug panel was over the game
};

/// Writes the input of a run as a script that --script replays frame for frame: a JSON object with
/// the header, "steps" (one frame-stamped step a line, written as the session goes) and, once the run
/// ends, "frames". Pointer points are viewport units written exactly (a double per coordinate), so
/// the replay presses the same pixels. Allocates only when there is input to write.
class SessionRecorder {
 public:
  ~SessionRecorder();
  /// Creates (truncates) `path` and writes the header; false when it cannot be written.
  bool Open(const std::string& path, const RecordingHeader& header);
  /// The window got or lost the focus before frame `frame` (from 1).
  void Focus(int64_t frame, bool focused);
  /// The window's drawable size became `pixels` before frame `frame`.
  void Resize(int64_t frame, engine::Vec2 pixels);
  /// The input queued for frame `frame` from outside the game (devices, the bot, a script): the
  /// pointer and key events of `input`'s queues past the first `skipPointers` / `skipKeys`, which the
  /// game queued itself during the frame before (a replay queues those again on its own).
  void FrameInput(int64_t frame, const engine::Input& input, size_t skipPointers, size_t skipKeys);
  /// Ends the file with the number of frames the run played; false when a write failed.
  bool Close(int64_t frames);
  bool isOpen() const { return file_ != nullptr; }

 private:
  void Step(int64_t frame, const std::string& body);
  std::FILE* file_ = nullptr;
  bool first_ = true;
  bool failed_ = false;
};
