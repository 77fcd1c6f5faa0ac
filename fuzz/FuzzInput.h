#pragma once
// What the fuzz targets share: the input as text, a quiet log, and a check that stops the run (so
// libFuzzer keeps the input as a crash) when a loader breaks a promise its header makes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// The input as a JSON document, read the way every loader reads its file; false when it is not one.
inline bool ParseInput(const uint8_t* data, size_t size, nlohmann::json& doc) {
  return engine::ParseJson(Text(data, size), doc);
}

[[noreturn]] inline void Fail(const char* what, const char* file, int line) {
  std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", what, file, line);
  std::abort();
}

}  // namespace fuzz

#define FUZZ_CHECK(cond) ((cond) ? (void)0 : fuzz::Fail(#cond, __FILE__, __LINE__))
