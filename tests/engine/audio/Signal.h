#pragma once
// Measures of recorded or synthesised sound that the audio tests compare.
#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::test {

inline float Rms(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  to = std::min(to, s.size());
  if (from >= to) return 0;
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
  return float(std::sqrt(sum / double(to - from)));
}

inline float Peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::abs(v));
  return p;
}

/// Sign changes per second over the samples louder than `floor` (silence around a sound is skipped,
/// so the rate is the sound's own). A pure tone of f Hz gives 2f.
inline float ZeroCrossingRate(const std::vector<float>& s, int sampleRate, float floor = 1e-3f) {
  size_t first = 0, last = s.size();
  while (first < last && std::abs(s[first]) < floor) ++first;
  while (last > first && std::abs(s[last - 1]) < floor) --last;
  if (last - first < 2) return 0;
  int crossings = 0;
  for (size_t i = first + 1; i < last; ++i) crossings += (s[i - 1] < 0) != (s[i] < 0) ? 1 : 0;
  return float(crossings) * float(sampleRate) / float(last - first);
}

/// Seconds from the start until the sound has died to below `fraction` of its peak for good.
inline float AudibleLength(const std::vector<float>& s, int sampleRate, float fraction = 0.01f) {
  const float threshold = Peak(s) * fraction;
  size_t last = s.size();
  while (last > 0 && std::abs(s[last - 1]) < threshold) --last;
  return float(last) / float(sampleRate);
}

inline std::vector<float> Sine(float hz, float seconds, int sampleRate, float amplitude = 0.8f) {
  std::vector<float> out(size_t(seconds * float(sampleRate)));
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = amplitude * std::sin(2 * 3.14159265f * hz * float(i) / float(sampleRate));
  return out;
}

}  // namespace engine::test
