#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Saturating.h"
#include "engine/storage/StoreValue.h"

namespace engine {

/// What a saved integer can rightly hold, and what is used in place of a value that cannot be right.
struct IntRule {
  int32_t absent = 0;       ///< the value of a missing key
  int32_t min = kInt32Min;  ///< the lowest value that can be right
  int32_t max = kInt32Max;  ///< the highest value that can be right
  /// Used for a string and for an integer outside [min, max]. Unset: a string reads as `absent` and an
  /// integer outside the range as the nearer bound.
  std::optional<int32_t> unsound;
};

/// What a saved string can rightly hold. An empty string is never right.
struct StringRule {
  /// Entry check of a list: `entry` is offered with the entries kept before it; true keeps it.
  using EntryCheck = std::function<bool(std::string_view entry, const std::vector<std::string_view>& kept)>;
  /// Entry repair of a list: `entry` as the nearest sound entry would read (itself when it is right).
  using EntryMend = std::function<std::string(std::string_view entry)>;

  std::string absent;      ///< the value of a missing key, of an integer, and of a list with nothing left
  std::string absentName;  ///< how the log line names `absent` (empty: the quoted value itself)
  /// Set for a list of entries joined by ",": the entries it refuses are dropped, the rest kept in order.
  EntryCheck entry;
  /// Optional, with `entry`: applied to each entry before it is checked; an entry it changes is kept
  /// as changed, and counts as a value that could not be right.
  EntryMend mend;
};

/// Calls `visit` with each entry of a list saved as entries joined by "," (an empty text is one empty
/// entry), in order. O(length).
void ForEachListEntry(std::string_view list, const std::function<void(std::string_view entry)>& visit);

/// The game's saved progress and settings: one value per key, either a 32-bit integer or a string.
///
/// Reads come from memory and cost a map look-up. Each write covers one key and is durable (as far as
/// the implementation persists at all) before it returns. A write of one type replaces a value of the
/// other type. Typed reads of a value of the other type return the default: GetInt on a string entry
/// yields `fallback`, and GetString on an integer entry yields `fallback` too, so a caller never sees a
/// value it did not store under that type. Main thread only.
class KeyValueStore {
 public:
  /// Called after each write has been applied (and persisted by a durable store), with the new value,
  /// or std::monostate for a delete. Used by traces to record every store write.
  using WriteListener = std::function<void(const std::string& key, const StoreValue& value)>;

  virtual ~KeyValueStore() = default;

  /// True when `key` holds a value of either type.
  bool Has(const std::string& key) const;
  /// The integer under `key`, or `fallback` when the key is absent or holds a string.
  int32_t GetInt(const std::string& key, int32_t fallback = 0) const;
  /// The string under `key`, or `fallback` when the key is absent or holds an integer.
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  /// The value under `key`, std::monostate when absent.
  StoreValue Get(const std::string& key) const;

  /// The integer under `key` as `rule` allows it: the stored value when it can be right, `rule.absent`
  /// when the key is missing, otherwise the rule's stand-in, with one error line naming the key, the
  /// stored value and the value used. The store itself is left as it is: the owner's next write replaces
  /// the value. Every saved integer of the game is read through here. O(log n).
  int32_t ReadInt(const std::string& key, const IntRule& rule) const;
  /// The string under `key` as `rule` allows it, with the same one error line when it is not the stored
  /// one. O(log n + length).
  std::string ReadString(const std::string& key, const StringRule& rule) const;

  /// Stores `value` under `key`, replacing any previous value of either type. Durable before return
  /// (inside a Group: when the group ends; the same holds for the other writes).
  void SetInt(const std::string& key, int32_t value);
  /// Stores `value` under `key`, replacing any previous value of either type. Durable before return.
  void SetString(const std::string& key, const std::string& value);
  /// Removes `key`; nothing happens (and no listener runs) when it is absent. Durable before return.
  void Delete(const std::string& key);

  /// Every key in ascending byte order. O(n) copy.
  std::vector<std::string> Keys() const;
  /// Every entry in ascending key order with its typed value (the trace's final dump). O(n) copy.
  std::vector<StoreEntry> Entries() const;
  /// Number of keys.
  size_t Size() const { return values_.size(); }

  /// Replaces the write listener (an empty function removes it).
  void SetWriteListener(WriteListener listener) { listener_ = std::move(listener); }
  /// Called after each durable step: a write outside a group, or the end of the outermost group
  /// (where the platform keeps files in memory, this is when they are copied to its storage).
  void SetDurableListener(std::function<void()> listener) { durableListener_ = std::move(listener); }

  /// Makes the writes made while it lives one durable step: a crash leaves the file with all of
  /// them or none (a level's progress and its coins, say). Reads and the listener see each write
  /// at once, as always; the file has them when the outermost group ends. Groups nest. Main
  /// thread; a group must not outlive its store. Cost: one sync at its end instead of one per write.
  class Group {
   public:
    explicit Group(KeyValueStore& store) : store_(store) {
      if (store_.groupDepth_++ == 0) store_.BeginGroup();
    }
    ~Group() {
      if (--store_.groupDepth_ == 0) {
        store_.EndGroup();
        if (store_.durableListener_) store_.durableListener_();
      }
    }
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

   private:
    KeyValueStore& store_;
  };

 protected:
  /// Start and end of the outermost group; a durable store makes the writes between them one
  /// transaction. Nothing to do for a store that keeps nothing.
  virtual void BeginGroup() {}
  virtual void EndGroup() {}
  /// Persists one write (std::monostate = delete). Returns false after logging when it could not be
  /// made durable; the value stays in memory for the rest of the run either way.
  virtual bool Persist(const std::string& key, const StoreValue& value) = 0;
  /// Fills the in-memory view when a durable store opens. No listener runs.
  void Load(std::map<std::string, StoreValue> values) { values_ = std::move(values); }

 private:
  void Write(const std::string& key, const StoreValue& value);

  std::map<std::string, StoreValue> values_;
  WriteListener listener_;
  std::function<void()> durableListener_;
  int groupDepth_ = 0;
};

}  // namespace engine
