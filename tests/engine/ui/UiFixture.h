#pragma once
// A world with the UI types registered and a known screen, for the UI tests: each test has an
// interface of its own (screen, atlas, fonts, back stack, focus), made fresh.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/SceneContext.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Register.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiContext.h"

namespace uitest {

struct UiFixture : ::testing::Test {
  engine::UiContext uiContext;  // before the scene: it outlives the world's objects
  engine::SceneContext scene;
  engine::World& world = scene.world();
  engine::Screen& screen = uiContext.screen();
  void SetUp() override {
    engine::RegisterUi();
    screen.SetSize({1080, 1920});
  }
  void TearDown() override { world.Clear(); }
  /// A canvas at the top of the scene (scale 1 on the default screen).
  engine::Canvas* MakeCanvas(const char* name = "Canvas", int sortOrder = 0) {
    engine::SceneObject* o = world.CreateObject(name);
    auto* c = o->AddComponent<engine::Canvas>();
    c->sortOrder = sortOrder;
    return c;
  }
  /// A rect node under `parent` with point anchors at the centre and the given size.
  engine::RectNode* MakeRect(const char* name, engine::SceneObject* parent, engine::Vec2 size = {100, 100},
                             engine::Vec2 position = {0, 0}) {
    engine::SceneObject* o = world.CreateObject(name, parent ? &parent->node() : nullptr);
    auto* r = o->AddComponent<engine::RectNode>();
    r->sizeDelta = size;
    r->anchoredPosition = position;
    return r;
  }
};

inline void ExpectRect(const engine::UiRect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}

}  // namespace uitest
