#include "engine/storage/KeyValueStore.h"

#include <utility>

namespace engine {

std::string DescribeStoreValue(const StoreValue& value) {
  if (const auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
  if (const auto* s = std::get_if<std::string>(&value)) return '"' + *s + '"';
  return "absent";
}

bool KeyValueStore::Has(const std::string& key) const {
  return values_.count(key) != 0;
}

int32_t KeyValueStore::GetInt(const std::string& key, int32_t fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const auto* i = std::get_if<int32_t>(&it->second);
  return i ? *i : fallback;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const auto* s = std::get_if<std::string>(&it->second);
  return s ? *s : fallback;
}

StoreValue KeyValueStore::Get(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? StoreValue{} : it->second;
}

void KeyValueStore::SetInt(const std::string& key, int32_t value) {
  Write(key, value);
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
  Write(key, value);
}

void KeyValueStore::Delete(const std::string& key) {
  if (!Has(key)) return;
  Write(key, std::monostate{});
}

std::vector<std::string> KeyValueStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& [key, value] : values_) keys.push_back(key);
  return keys;
}

std::vector<StoreEntry> KeyValueStore::Entries() const {
  std::vector<StoreEntry> entries;
  entries.reserve(values_.size());
  for (const auto& [key, value] : values_) entries.push_back({key, value});
  return entries;
}

void KeyValueStore::Write(const std::string& key, StoreValue value) {
  // Persist first: the in-memory view never runs ahead of the file when the write succeeds.
  Persist(key, value);
  if (std::holds_alternative<std::monostate>(value)) {
    values_.erase(key);
  } else {
    values_[key] = value;
  }
  if (listener_) listener_(key, value);
}

}  // namespace engine
