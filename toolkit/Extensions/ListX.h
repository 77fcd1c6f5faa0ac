#pragma once
// List extensions of the toolkit: membership, ends, random picks and shuffles. Stateless; the first
// argument is the list operated on. Seeded forms use a generator of their own (std::mt19937 seeded
// with the seed), so equal seeds give equal results.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

#include "engine/core/Random.h"

namespace BrellowTools::ListX {

inline constexpr const char* kEmptyListError = "Can't get a random item from an empty list !";

template <class T>
void AddIfNotContains(std::vector<T>& list, const T& item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void AddIfNotContains(std::vector<T>& list, const std::vector<T>& items) {
  for (const T& i : items) AddIfNotContains(list, i);
}
template <class T>
void RemoveIfContains(std::vector<T>& list, const T& item) {
  if (auto it = std::find(list.begin(), list.end(), item); it != list.end()) list.erase(it);
}
template <class T>
void RemoveIfContains(std::vector<T>& list, const std::vector<T>& items) {
  for (const T& i : items) RemoveIfContains(list, i);
}
/// Element 0; std::out_of_range on an empty list.
template <class T>
const T& FirstItem(const std::vector<T>& list) {
  return list.at(0);
}
/// The last element; std::out_of_range on an empty list.
template <class T>
const T& LastItem(const std::vector<T>& list) {
  return list.at(list.size() - 1);
}

/// A uniform index in [0, count) from the engine's shared random source.
template <class T>
int RandomIndex(const std::vector<T>& list) {
  if (list.empty()) throw std::out_of_range(kEmptyListError);
  return engine::Random::Shared().Range(0, static_cast<int>(list.size()));
}
/// The first draw in [0, count) of a new generator seeded with `seed`.
template <class T>
int RandomIndex(const std::vector<T>& list, int seed) {
  if (list.empty()) throw std::out_of_range(kEmptyListError);
  std::mt19937 gen(static_cast<uint32_t>(seed));
  return static_cast<int>(gen() % list.size());
}
template <class T>
const T& RandomItem(const std::vector<T>& list) {
  return list[RandomIndex(list)];
}
template <class T>
const T& RandomItem(const std::vector<T>& list, int seed) {
  return list[RandomIndex(list, seed)];
}

namespace detail {
template <class T, class Gen>
void ShuffleWith(std::vector<T>& list, Gen& gen) {
  // Fisher-Yates from the end.
  for (size_t n = list.size(); n > 1;) {
    const size_t k = gen() % n;
    --n;
    std::swap(list[k], list[n]);
  }
}
}  // namespace detail

/// Shuffles in place with a generator seeded from the clock.
template <class T>
void Shuffle(std::vector<T>& list) {
  std::mt19937 gen(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  detail::ShuffleWith(list, gen);
}
template <class T>
void Shuffle(std::vector<T>& list, int seed) {
  std::mt19937 gen(static_cast<uint32_t>(seed));
  detail::ShuffleWith(list, gen);
}
/// A shuffle bag walked by a running number: seeds 0..count-1 go through one shuffled order, the
/// next count seeds through another. `seed` must be 0 or more. The list is not changed.
template <class T>
T ShuffleRandomItem(const std::vector<T>& list, int seed) {
  if (list.empty()) throw std::out_of_range(kEmptyListError);
  const int count = static_cast<int>(list.size());
  std::vector<T> copy = list;
  Shuffle(copy, seed / count);
  return copy[static_cast<size_t>(seed % count)];
}

}  // namespace BrellowTools::ListX
