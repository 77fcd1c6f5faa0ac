#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace engine {

/// One entry of the key/value store: absent (std::monostate), a 32-bit integer or a string.
/// Absent is what a read of a missing key yields and what the write listener sees for a delete.
using StoreValue = std::variant<std::monostate, int32_t, std::string>;

/// A key with its value, as listed by KeyValueStore::Entries().
struct StoreEntry {
  std::string key;
  StoreValue value;
  bool operator==(const StoreEntry&) const = default;
};

/// "absent", the decimal integer, or the string in double quotes (logs and test messages).
std::string DescribeStoreValue(const StoreValue& value);

}  // namespace engine
