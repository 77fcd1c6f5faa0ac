/*
 * Streams a session to disk piece by piece instead of building a JSON document in memory. Open
 * writes the header and leaves the steps array open, Focus, Resize and FrameInput append to it
 * through Step, and Close shuts the array and adds the frame count. A file whose run never reached
 * Close therefore lacks its closing brackets. A failed write in Step is only remembered in
 * failed_, and Close reports it.
 */
#include "app/SessionRecorder.h"

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "engine/input/Input.h"

namespace {

/// A JSON string literal (bytes that are not UTF-8 become U+FFFD).
std::string Quote(const std::string& s) {
  // -1 keeps the literal on one line. Without the replace handler, dump throws on bytes that are
  // not UTF-8.
  return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

/// A double written so that reading it back gives the same value.
std::string Exact(double v) {
  char buf[40];
  // 17 significant digits tell any two doubles apart: 0.1 is written as 0.10000000000000001.
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

}  // namespace

SessionRecorder::~SessionRecorder() {
  if (file_) std::fclose(file_);
}

bool SessionRecorder::Open(const std::string& path, const RecordingHeader& header) {
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) return false;
  std::string head = "{\"recorded\": " + Quote(VersionText()) + ", \"seed\": " + std::to_string(header.seed) +
                     ", \"size\": [" + std::to_string(header.width) + ", " + std::to_string(header.height) +
                     "]";
  // Language and debug are written only when they differ from the defaults in RecordingHeader.
  if (!header.language.empty()) head += ", \"lang\": " + Quote(header.language);
  if (header.debug) head += ", \"debug\": true";
  head += ",\n\"steps\": [";
  failed_ = std::fputs(head.c_str(), file_) < 0;
  return !failed_;
}

void SessionRecorder::Step(int64_t frame, const std::string& body) {
  if (!file_) return;
  // The separator goes before the step, so no comma is left dangling whenever the writing stops.
  const std::string line =
      std::string(first_ ? "\n" : ",\n") + "{\"frame\": " + std::to_string(frame) + ", " + body + "}";
  first_ = false;
  if (std::fputs(line.c_str(), file_) < 0) failed_ = true;
}

void SessionRecorder::Focus(int64_t frame, bool focused) {
  Step(frame, std::string("\"focus\": ") + (focused ? "true" : "false"));
  // Flushed here because FrameInput returns before its own flush in a frame without input.
  if (file_) std::fflush(file_);
}

void SessionRecorder::Resize(int64_t frame, engine::Vec2 pixels) {
  Step(frame, "\"size\": [" + std::to_string(int(pixels.x)) + ", " + std::to_string(int(pixels.y)) + "]");
  if (file_) std::fflush(file_);
}

void SessionRecorder::FrameInput(int64_t frame, const engine::Input& input, size_t skipPointers,
                                 size_t skipKeys) {
  if (!file_) return;
  const auto& pointers = input.pending();
  const auto& keys = input.pendingKeys();
  if (pointers.size() <= skipPointers && keys.size() <= skipKeys) return;
  const engine::Vec2 size = input.screenSize();
  for (size_t i = skipPointers; i < pointers.size(); ++i) {
    const engine::PointerEvent& e = pointers[i];
    // A press at x = 270 on a screen 540 wide is written as 0.5.
    std::string body = std::string("\"") + engine::PointerEventTypeName(e.type) + "\": [" +
                       Exact(double(e.screen.x) / double(size.x)) + ", " +
                       Exact(double(e.screen.y) / double(size.y)) + "]";
    if (e.id != engine::kMousePointerId) body += ", \"id\": " + std::to_string(e.id);
    Step(frame, body);
  }
  // Keys follow all of the frame's pointer events; the order between the two queues is not kept.
  for (size_t i = skipKeys; i < keys.size(); ++i) {
    const engine::KeyEvent& k = keys[i];
    Step(frame, k.key == engine::Key::Text ? "\"type\": " + Quote(k.text)
                                           : std::string("\"key\": \"") + engine::KeyName(k.key) + "\"");
  }
  // Each frame with input is on disk before the next one runs: a session that ends badly keeps it.
  std::fflush(file_);
}

bool SessionRecorder::Close(int64_t frames) {
  if (!file_) return false;
  // With no steps the bracket closes on the same line, giving "steps": [].
  const std::string tail =
      std::string(first_ ? "" : "\n") + "],\n\"frames\": " + std::to_string(frames) + "}\n";
  if (std::fputs(tail.c_str(), file_) < 0) failed_ = true;
  // fclose writes out what is still buffered, so a full disk may show only here.
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  return !failed_;
}
