#pragma once
// WAV files: reading what OpenAL Soft's wave writer recorded, writing clips out to listen to them.
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct WaveData {
  int sampleRate = 0;
  int channels = 0;
  std::vector<float> samples;  ///< interleaved, in [-1, 1]

  size_t frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
  /// One channel's samples.
  std::vector<float> Channel(int channel) const;
};

/// Reads 16-bit integer or 32-bit float PCM (plain or extensible header). Anything else, or a
/// damaged file, logs why and gives nullopt.
std::optional<WaveData> ReadWaveFile(const std::string& path);

/// Writes mono samples as 16-bit PCM. Logs and returns false when the file cannot be written.
bool WriteWaveFile(const std::string& path, const std::vector<float>& samples, int sampleRate);

}  // namespace engine
