#pragma once
#include <string>
#include <vector>

namespace engine {

/// A mono sound ready to play: its samples and, while an audio system holds it, the device buffer
/// they were uploaded to. Clips are shared read-only (voices hold them through shared_ptr).
class SoundClip {
 public:
  SoundClip(std::string name, int sampleRate, std::vector<float> samples)
      : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {}

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  /// Samples in [-1, 1].
  const std::vector<float>& samples() const { return samples_; }
  /// Seconds at pitch 1.
  float length() const { return float(samples_.size()) / float(sampleRate_); }
  /// The device buffer (0 when the clip has none, e.g. its audio system is gone).
  unsigned buffer() const { return buffer_; }

 private:
  friend class AudioSystem;
  std::string name_;
  int sampleRate_;
  std::vector<float> samples_;
  unsigned buffer_ = 0;
};

}  // namespace engine
