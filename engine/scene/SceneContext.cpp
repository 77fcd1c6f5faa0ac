#include "engine/scene/SceneContext.h"

#include <cassert>

#include "engine/scene/SceneSlot.h"

namespace engine {

namespace {
// The kinds of per-context state the linked libraries declared: filled during static initialisation,
// read only afterwards.
std::vector<detail::SlotMaker>& SlotMakers() {
  static std::vector<detail::SlotMaker> makers;
  return makers;
}
}  // namespace

size_t detail::AddSceneSlot(SlotMaker make) {
  SlotMakers().push_back(std::move(make));
  return SlotMakers().size() - 1;
}

void* detail::SceneSlotState(size_t index) {
  return SceneContext::Current().slotState(index);
}

SceneContext::SceneContext(uint64_t seed) : random_(seed) {
  assert(!CurrentOrNull() && !World::CurrentOrNull() && "one scene context at a time");
  Install(*this);
  HandleTable::Install(handles_);
  slots_.reserve(SlotMakers().size());
  for (const detail::SlotMaker& make : SlotMakers()) slots_.push_back(make());
  Time::Install(time_);
  Installed<Random>::Install(random_);
  world_ = std::make_unique<World>();
  World::Install(*world_);
}

SceneContext::~SceneContext() {
  world_->Clear();
  world_.reset();  // its never-active template prototypes too, while the handle table is there
  Installed<Random>::Uninstall(random_);
  Time::Uninstall(time_);
  while (!slots_.empty()) slots_.pop_back();  // the reverse of the order they were made in
  HandleTable::Uninstall(handles_);
  Uninstall(*this);
}

void* SceneContext::slotState(size_t index) const {
  assert(index < slots_.size() &&
         "a scene slot declared after this context was made (declare it at namespace scope)");
  return slots_[index].get();
}

}  // namespace engine
