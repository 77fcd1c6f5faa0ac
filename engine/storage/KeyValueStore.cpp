/*
 * Serves reads from an in-memory map, while SetInt, SetString and Delete all end in Write, which
 * calls Persist, changes the map and then runs the listeners. The plain getters fall back silently
 * when a key is missing or holds the other type. ReadInt and ReadString also check the value
 * against a rule and log one error line when they replace it. Neither changes the map, so an
 * unsound value is logged again at each such read until it is overwritten.
 */
#include "engine/storage/KeyValueStore.h"

#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {
void LogUnsound(const std::string& key, const StoreValue& stored, const std::string& why,
                const std::string& used) {
  Log::Error("Saved \"" + key + "\" holds " + DescribeStoreValue(stored) + ", which cannot be right (" + why +
             "): using " + used);
}
}  // namespace

std::string DescribeStoreValue(const StoreValue& value) {
  // Integers print bare and strings in quotes, so a log line tells the number 12 from the text
  // "12".
  if (const auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
  if (const auto* s = std::get_if<std::string>(&value)) return '"' + *s + '"';
  return "absent";
}

// Empty entries are visited too: "a,,b" gives "a", "" and "b", and "a," gives "a" and "".
void ForEachListEntry(std::string_view list, const std::function<void(std::string_view entry)>& visit) {
  for (size_t start = 0;;) {
    const size_t comma = list.find(',', start);
    visit(list.substr(start, comma - start));  // substr clamps the count of the last entry
    if (comma == std::string_view::npos) return;
    start = comma + 1;
  }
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

int32_t KeyValueStore::ReadInt(const std::string& key, const IntRule& rule) const {
  auto it = values_.find(key);
  if (it == values_.end()) return rule.absent;
  const auto* i = std::get_if<int32_t>(&it->second);
  if (i && *i >= rule.min && *i <= rule.max) return *i;
  int32_t used;
  std::string why;
  if (!i) {
    used = rule.unsound.value_or(rule.absent);
    why = "not an integer";
  } else {
    // With min 0, max 10 and `unsound` unset, -3 reads as 0 and 12 as 10; with `unsound` set to 5,
    // both read as 5.
    used = rule.unsound.value_or(*i < rule.min ? rule.min : rule.max);
    why = *i < rule.min ? "below " + std::to_string(rule.min) : "above " + std::to_string(rule.max);
  }
  LogUnsound(key, it->second, why, std::to_string(used));
  return used;
}

std::string KeyValueStore::ReadString(const std::string& key, const StringRule& rule) const {
  auto it = values_.find(key);
  if (it == values_.end()) return rule.absent;
  auto absentName = [&rule] {
    return rule.absentName.empty() ? DescribeStoreValue(rule.absent) : rule.absentName;
  };
  const auto* s = std::get_if<std::string>(&it->second);
  // Tested before the list check, so an empty text yields `absent` for lists and plain strings
  // alike.
  if (!s || s->empty()) {
    LogUnsound(key, it->second, s ? "empty" : "not text", absentName());
    return rule.absent;
  }
  if (!rule.entry) return *s;
  // Counted ahead of the real pass: it sizes the reserve below and later gives the number of
  // dropped entries.
  size_t total = 0;
  ForEachListEntry(*s, [&](std::string_view) { ++total; });
  // The entries kept, as they read after repair; `kept` views them (reserved: nothing moves).
  std::vector<std::string> keptText;
  // Short strings may keep their characters inside the string object, so a reallocation would
  // leave the views in `kept` dangling.
  keptText.reserve(total);
  std::vector<std::string_view> kept;
  size_t mended = 0;
  ForEachListEntry(*s, [&](std::string_view entry) {
    std::string sound = rule.mend ? rule.mend(entry) : std::string(entry);
    // A refused entry counts only as dropped, even if `mend` had changed it.
    if (!rule.entry(sound, kept)) return;
    if (sound != entry) ++mended;
    keptText.push_back(std::move(sound));
    kept.push_back(keptText.back());
  });
  if (kept.size() == total && mended == 0) return *s;
  std::string used;
  for (const std::string_view entry : kept) {
    if (!used.empty()) used += ',';
    used += entry;
  }
  const size_t dropped = total - kept.size();
  auto count = [](size_t n, const char* what) {
    return std::to_string(n) + (n == 1 ? " entry " : " entries ") + what;
  };
  // At least one count is non-zero here, so the last branch means repairs only. If one of three
  // entries is refused and none is mended, this reads "1 entry dropped".
  const std::string why = dropped && mended ? count(dropped, "dropped") + ", " + count(mended, "put right")
                          : dropped         ? count(dropped, "dropped")
                                            : count(mended, "put right");
  LogUnsound(key, it->second, why, used.empty() ? absentName() : DescribeStoreValue(used));
  return used.empty() ? rule.absent : used;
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

void KeyValueStore::Write(const std::string& key, const StoreValue& value) {
  // Persist first: the in-memory view never runs ahead of the file when the write succeeds.
  Persist(key, value);
  // Deleted keys are erased rather than stored as std::monostate, which lets Has simply count the
  // key.
  if (std::holds_alternative<std::monostate>(value)) {
    values_.erase(key);
  } else {
    values_[key] = value;
  }
  // Runs after the map has changed, so a listener that reads the key sees the new value.
  if (listener_) listener_(key, value);
  // Inside a group this is left to the outermost Group's destructor: three grouped writes give one
  // call, not three.
  if (groupDepth_ == 0 && durableListener_) durableListener_();
}

}  // namespace engine
