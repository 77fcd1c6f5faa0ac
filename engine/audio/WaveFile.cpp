/*
 * Reads and writes RIFF/WAVE files byte by byte. The reader loads the whole file, walks its chunks
 * to find the format and the samples, and converts only after the walk, so the order of those
 * chunks does not matter. Numbers are assembled in little-endian order whatever the host's own.
 * The writer puts a fixed 44-byte header before mono 16-bit samples.
 */
#include "engine/audio/WaveFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "engine/core/FileText.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// The caller must make sure four bytes are readable. Bytes 44 AC 00 00 (hex) give 44100.
uint32_t U32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const uint8_t* p) {
  return uint16_t(p[0] | p[1] << 8);
}

void Put32(std::ofstream& out, uint32_t v) {
  const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
  out.write(b, 4);
}
void Put16(std::ofstream& out, uint16_t v) {
  const char b[2] = {char(v), char(v >> 8)};
  out.write(b, 2);
}

constexpr uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

}  // namespace

std::vector<float> WaveData::Channel(int channel) const {
  std::vector<float> out;
  if (channel < 0 || channel >= channels) return out;
  out.reserve(frames());
  // Steps over whole frames: channel 1 of a stereo file takes samples 1, 3, 5 and so on.
  for (size_t i = size_t(channel); i < samples.size(); i += size_t(channels)) out.push_back(samples[i]);
  return out;
}

std::optional<WaveData> ReadWaveFile(const std::string& path) {
  auto fail = [&](const std::string& why) {
    Log::Error("WAV '" + path + "': " + why);
    return std::nullopt;
  };
  constexpr size_t kMaxWaveBytes = size_t{256} << 20;  // over 20 minutes of 48 kHz stereo floats
  std::string text;
  if (std::string why; !ReadFileText(path, kMaxWaveBytes, text, &why)) return fail(why);
  const std::string_view bytes = text;
  const auto* file = reinterpret_cast<const uint8_t*>(text.data());
  if (bytes.size() < 12 || std::memcmp(file, "RIFF", 4) != 0 || std::memcmp(file + 8, "WAVE", 4) != 0) {
    return fail("not a RIFF/WAVE file");
  }
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  const uint8_t* data = nullptr;
  size_t dataSize = 0;
  // Starts after the 12-byte RIFF header; the condition guarantees that a chunk's id and size, 8
  // bytes together, can be read.
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const uint8_t* chunk = file + at;
    const size_t size = U32(chunk + 4);
    // The loop condition keeps this subtraction from wrapping below zero.
    const size_t available = std::min(size, bytes.size() - at - 8);
    if (std::memcmp(chunk, "fmt ", 4) == 0 && available >= 16) {
      format = U16(chunk + 8);
      channels = U16(chunk + 10);
      rate = U32(chunk + 12);
      bits = U16(chunk + 22);
      if (format == kExtensible && available >= 26)
        format = U16(chunk + 8 + 24);  // sub-format GUID's first field
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = chunk + 8;
      dataSize = available;  // a writer that never finished leaves a wrong size: trust the file
    }
    // Chunks are padded to even length: a size of 5 advances 14 bytes.
    at += 8 + size + (size & 1);
  }
  // Both are still 0 if no usable format chunk was met.
  if (channels == 0 || rate == 0) return fail("no format chunk");
  if (data == nullptr) return fail("no data chunk");
  WaveData w;
  w.sampleRate = int(rate);
  w.channels = channels;
  if (format == kPcm && bits == 16) {
    // An odd byte left at the end is dropped. -32768 becomes exactly -1, and 32767 just under 1.
    for (size_t i = 0; i + 2 <= dataSize; i += 2)
      w.samples.push_back(float(int16_t(U16(data + i))) / 32768.0f);
  } else if (format == kFloat && bits == 32) {
    for (size_t i = 0; i + 4 <= dataSize; i += 4) {
      const uint32_t u = U32(data + i);
      float f;
      // Copies the bits; a cast would convert the integer's value instead.
      std::memcpy(&f, &u, 4);
      w.samples.push_back(f);
    }
  } else {
    return fail("unsupported sample format " + std::to_string(format) + "/" + std::to_string(bits) + " bits");
  }
  return w;
}

bool WriteWaveFile(const std::string& path, const std::vector<float>& samples, int sampleRate) {
  std::ofstream out(path, std::ios::binary);
  const uint32_t dataSize = uint32_t(samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size counts what follows it: 4 bytes of WAVE, 24 of format chunk and 8 of data
  // header, plus the samples. For 100 samples that is 236.
  Put32(out, 36 + dataSize);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, kPcm);
  Put16(out, 1);
  Put32(out, uint32_t(sampleRate));
  // Bytes per second, then bytes per frame: one channel of two bytes.
  Put32(out, uint32_t(sampleRate) * 2);
  Put16(out, 2);
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, dataSize);
  // Clamping comes before the cast because a float outside the integer's range has no defined
  // result. 1 is stored as 32767 and -1 as -32767.
  for (float s : samples) Put16(out, uint16_t(int16_t(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
  // A failed open leaves the stream in a failed state through all the writes, so it is caught here
  // too.
  if (!out) {
    Log::Error("WAV '" + path + "': cannot be written");
    return false;
  }
  return true;
}

}  // namespace engine
