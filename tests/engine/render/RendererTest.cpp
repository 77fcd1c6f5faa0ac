// Window tests: they draw real frames (Mesa's software GL under Xvfb in CI) and check the pictures.
// Without a display they skip.
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>

#include "engine/render/Material.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Primitives.h"
#include "engine/render/Window.h"

// Mesa and X11 keep process-lifetime allocations that the leak checker would report.
extern "C" const char* __lsan_default_suppressions() {
  // LeakSanitizer looks this function up by its unmangled name, hence the C linkage. It expects
  // one pattern on each line, so every entry needs its newline; the adjacent literals join into
  // one string.
  return "leak:libGLX\nleak:libGL\nleak:libEGL\nleak:libX11\nleak:libxcb\nleak:swrast\nleak:llvmpipe\n"
         "leak:libLLVM\nleak:libgallium\nleak:dri\nleak:libSDL2\nleak:libdbus\n";
}

namespace engine {
namespace {

class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowSettings ws;
    ws.width = 160;
    ws.height = 240;
    ws.msaaSamples = 0;  // exact colours at edges
    ws.vsync = false;
    window_ = Window::Open(ws);
    if (!window_) GTEST_SKIP() << "no display: window tests need X (CI runs them under Xvfb)";
    renderer_ = std::make_unique<Renderer>(*window_);
    ASSERT_TRUE(renderer_->valid());
    settings_.fog = false;
    settings_.vignette = 0;
    view_.position = {0, 0, 0};
    view_.fieldOfView = 60;
    view_.pixelSize = {160, 240};
  }
  void TearDown() override {
    renderer_.reset();
    window_.reset();
  }
  Image Frame(const Color& clear = kClear) {
    renderer_->Render(view_, clear);
    return renderer_->ReadPixels();
  }
  // Pixel at screen coordinates (bottom-left origin, like the rest of the engine).
  static Color At(const Image& img, int x, int y) { return img.Get(x, img.height - 1 - y); }

  static constexpr Color kClear{0.2f, 0.4f, 0.8f, 1};
  RenderSettings settings_;  // the defaults, as a run starts with
  RenderSettings::Scope settingsScope_{settings_};
  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
  CameraView view_;
};

TEST_F(RendererTest, LitBoxOnClearColourAndScreenshot) {
  const Mesh box = primitives::Box({1, 1, 1});
  Material red("Lit");
  red.SetColor("_BaseColor", Color{0.9f, 0.1f, 0.1f, 1});
  renderer_->queue().Add({&box, &red, TRS({0, 0, 4}, Euler(20, 30, 0), Vec3{1})});
  const Image img = Frame();
  const Color centre = At(img, 80, 120);
  EXPECT_GT(centre.r, 0.3f);
  EXPECT_GT(centre.r, centre.g * 2.5f);
  EXPECT_GT(centre.r, centre.b * 2.5f);
  for (auto [x, y] : {std::pair{2, 2}, {157, 237}, {2, 237}}) {
    const Color c = At(img, x, y);
    EXPECT_NEAR(c.r, kClear.r, 0.02f);
    EXPECT_NEAR(c.b, kClear.b, 0.02f);
  }
  EXPECT_GE(renderer_->stats().drawCalls, 1);
  EXPECT_EQ(renderer_->stats().triangles, 12 * 2);  // scene + shadow pass

  const std::string path =
      (std::filesystem::temp_directory_path() / ("rumpus-render-test-" + std::to_string(::getpid()) + ".png"))
          .string();
  ASSERT_TRUE(renderer_->Screenshot(path));
  const Image back = ReadPng(path);
  std::remove(path.c_str());
  ASSERT_EQ(back.width, 160);
  ASSERT_EQ(back.height, 240);
  EXPECT_EQ(back.pixels, img.pixels);  // rows from the top: the PNG is not upside down
  EXPECT_GT(At(back, 80, 120).r, 0.3f);
}

TEST_F(RendererTest, LitSideIsBrighterAndShadowDarkensTheFloor) {
  // The small z keeps the light just off the vertical, where a view built around a +y up axis has
  // no defined roll.
  renderer_->light.direction = glm::normalize(Vec3{0, -1, 0.0001f});
  renderer_->light.shadowStrength = 1;
  const Mesh floor = primitives::Box({20, 0.1f, 20});
  const Mesh blocker = primitives::Box({1.2f, 0.1f, 1.2f});
  Material white("Lit");
  view_.position = {0, 4, -3};
  // Looks from (0, 4, -3) towards (0, 0, 3), the floor point straight below the blocker's centre.
  view_.rotation = LookRotation(Vec3{0, -4, 6});
  renderer_->queue().Add({&floor, &white, TRS({0, 0, 3}, kIdentity, Vec3{1})});
  renderer_->queue().Add({&blocker, &white, TRS({0, 2, 3}, kIdentity, Vec3{1})});
  const Image img = Frame();
  // The floor point under the blocker is in its shadow; a floor point far to the side is lit.
  const Vec3 under = view_.WorldToScreenPoint({0.3f, 0.05f, 3.0f});
  // The blocker spans 0.6 to each side of x = 0, so x = 0.3 is in its shadow and x = 2.5 is clear
  // of it. It does not hide the shaded point from the camera: that sight line passes y = 2 near z
  // = 0, well before the blocker's near edge at z = 2.4.
  const Vec3 lit = view_.WorldToScreenPoint({2.5f, 0.05f, 3});
  const Color shaded = At(img, static_cast<int>(under.x), static_cast<int>(under.y));
  const Color bright = At(img, static_cast<int>(lit.x), static_cast<int>(lit.y));
  EXPECT_GT(bright.g, shaded.g + 0.2f) << "shadowed " << shaded.g << " lit " << bright.g;
}

TEST_F(RendererTest, RoomShaderMapsTopOnFloorsAndSidesOnWalls) {
  auto solid = [](const Color& c) { return std::make_shared<Texture>("solid", Image(4, 4, c)); };
  Material room("Room");
  room.SetTexture("_TopMap", solid(Color{1, 0, 0, 1}));
  room.SetTexture("_SideMap", solid(Color{0, 1, 0, 1}));
  room.SetTexture("_FrontMap", solid(Color{0, 0, 1, 1}));
  const Mesh floor = primitives::Plane({10, 10});
  const Mesh wall = primitives::Box({0.1f, 6, 10});  // faces ±x: side map
  const Mesh back = primitives::Box({10, 6, 0.1f});  // faces ±z: front map
  view_.position = {-1, 2, -2};
  view_.rotation = LookRotation(Vec3{0.6f, -0.35f, 1});
  renderer_->light.shadows = false;
  renderer_->queue().Add({&floor, &room, TRS({0, 0, 3}, kIdentity, Vec3{1})});
  renderer_->queue().Add({&wall, &room, TRS({3, 3, 3}, kIdentity, Vec3{1})});
  renderer_->queue().Add({&back, &room, TRS({0, 3, 8}, kIdentity, Vec3{1})});
  const Image img = Frame();
  auto dominant = [&](const Vec3& world) {
    const Vec3 s = view_.WorldToScreenPoint(world);
    EXPECT_TRUE(s.x >= 0 && s.y >= 0 && s.x < 160 && s.y < 240 && s.z > 0) << s.x << "," << s.y;
    const Color c = At(img, static_cast<int>(s.x), static_cast<int>(s.y));
    return c.r > c.g && c.r > c.b ? 'r' : (c.g > c.b ? 'g' : 'b');
  };
  EXPECT_EQ(dominant({0.5f, 0, 3}), 'r');
  EXPECT_EQ(dominant({2.95f, 2, 4}), 'g');
  // The back wall fills the top-left corner of this view: find a point on it through a pixel ray.
  const Ray ray = view_.ScreenPointToRay({12, 215});
  EXPECT_EQ(dominant(ray.GetPoint((7.95f - ray.origin.z) / ray.direction.z)), 'b');
}

TEST_F(RendererTest, OutlineThroughWallsShowsHiddenSilhouetteVisibleModeDoesNot) {
  const Mesh wall = primitives::Box({3, 3, 0.2f});
  const Mesh prop = primitives::Box({1, 1, 1});
  Material grey("Lit");
  grey.SetColor("_BaseColor", Color{0.5f, 0.5f, 0.5f, 1});
  renderer_->light.shadows = false;
  auto redPixels = [&](bool throughWalls) {
    renderer_->queue().Add({&wall, &grey, TRS({0, 0, 3}, kIdentity, Vec3{1})});
    renderer_->queue().Add({&prop, &grey, TRS({0, 0, 6}, kIdentity, Vec3{1})});
    renderer_->queue().AddOutline(
        {&prop, TRS({0, 0, 6}, kIdentity, Vec3{1}), nullptr, 0, Color::Red(), 3, throughWalls});
    const Image img = Frame();
    int red = 0;
    for (int y = 0; y < img.height; ++y) {
      for (int x = 0; x < img.width; ++x) {
        const Color c = img.Get(x, y);
        red += c.r > 0.9f && c.g < 0.1f && c.b < 0.1f;
      }
    }
    return red;
  };
  // The prop sits wholly behind the wall: only the outline-all mode draws its ring.
  EXPECT_GT(redPixels(true), 100);
  EXPECT_EQ(redPixels(false), 0);
}

TEST_F(RendererTest, RoomOfPropsAndPiecesStaysWithinDrawCallBudget) {
  const Mesh prop = primitives::RoundedBox({0.6f, 0.8f, 0.6f}, 0.08f, 2);
  const Mesh piece = primitives::Box({0.15f, 0.1f, 0.12f});
  const Mesh room = primitives::Box({8, 4, 10});
  Material wood("Lit"), cloth("Lit"), shell("Room");
  wood.SetColor("_BaseColor", Color::Hex(0xb07a4a));
  cloth.SetColor("_BaseColor", Color::Hex(0x5a7ab0));
  std::vector<Material> glowing(10, wood);  // per-renderer copies, as after a hit
  for (Material& m : glowing) {
    m.EnableKeyword("_EMISSION");
    m.SetColor("_EmissionColor", Color{0.5f, 0.5f, 0.5f, 1});
  }
  view_.position = {0, 1.6f, -4};
  renderer_->queue().Add({&room, &shell, TRS({0, 2, 0}, kIdentity, Vec3{1})});
  for (int i = 0; i < 60; ++i) {
    const Material* m = i < 10 ? &glowing[i] : (i % 2 ? &wood : &cloth);
    const int row = i / 10;
    renderer_->queue().Add({&prop, m, TRS({(i % 10) * 0.7f - 3, 0.4f, row * 1.2f - 2}, kIdentity, Vec3{1})});
  }
  for (int i = 0; i < 300; ++i) {
    const int row = i / 20;
    renderer_->queue().Add(
        {&piece, i % 3 ? &wood : &cloth,
         TRS({(i % 20) * 0.3f - 3, 0.05f, row * 0.3f + 1}, Euler(0, i * 17.0f, 0), Vec3{1})});
  }
  renderer_->queue().AddOutline(
      {&prop, TRS({-3, 0.4f, -2}, kIdentity, Vec3{1}), nullptr, 0, Color::Red(), 5, true});
  Frame();
  const FrameStats& s = renderer_->stats();
  EXPECT_LE(s.drawCalls, 100);
  EXPECT_EQ(s.batches, 2);  // Lit props and pieces together, the Room shell alone
  EXPECT_GT(s.triangles, 60 * 300 / 10);
}

TEST_F(RendererTest, ParticlesAndCanvasDrawOverTheScene) {
  ParticleSettings ps;
  ps.bursts = {{0, 40}};
  // With no speed the particles stay within 0.3 of the emitter, so they cover the screen centre.
  ps.startSpeed = {0, 0};
  ps.shapeRadius = 0.3f;
  ps.startSize = {0.6f, 0.6f};
  ps.startColor = ps.startColor2 = Color{1, 1, 0, 1};
  ParticleEmitter emitter(ps);
  emitter.Play();
  // The burst is due at time 0, so one short step releases all 40 before the emitter is queued.
  emitter.Simulate(0.01f, TRS({0, 0, 4}, kIdentity, Vec3{1}));
  renderer_->queue().AddParticles({&emitter, Mat4{1}});
  // A clipped green quad: only its part inside the clip shows.
  renderer_->canvas().PushClip({0, 0, 40, 240});
  renderer_->canvas().DrawQuad({10, 10, 60, 30}, Color{0, 1, 0, 1});
  renderer_->canvas().PopClip();
  // On black, red and green at the centre can only come from the yellow particles.
  const Image img = Frame(Color::Black());
  const Color mid = At(img, 80, 120);
  EXPECT_GT(mid.r, 0.5f);
  EXPECT_GT(mid.g, 0.5f);
  EXPECT_LT(mid.b, 0.2f);
  EXPECT_EQ(renderer_->stats().particles, 40);
  EXPECT_GT(At(img, 20, 20).g, 0.95f);
  EXPECT_LT(At(img, 55, 20).g, 0.05f);  // clipped away
}

// Under a page that covers the whole screen the scene's passes are skipped: the frame is the same,
// drawn in the interface's calls alone.
TEST_F(RendererTest, ASceneHiddenByAnOpaquePageIsNotDrawnAndTheFrameIsTheSame) {
  const Mesh box = primitives::Box({1, 1, 1});
  Material red("Lit");
  red.SetColor("_BaseColor", Color{0.9f, 0.1f, 0.1f, 1});
  Image frames[2];
  FrameStats stats[2];
  for (int hidden = 0; hidden < 2; ++hidden) {
    renderer_->queue().Add({&box, &red, TRS({0, 0, 4}, Euler(20, 30, 0), Vec3{1})});
    renderer_->canvas().DrawQuad({0, 0, 160, 240}, Color{0.3f, 0.3f, 0.5f, 1});
    renderer_->canvas().SetHidesScene(hidden == 1);
    frames[hidden] = Frame();
    stats[hidden] = renderer_->stats();
  }
  EXPECT_EQ(frames[0].pixels, frames[1].pixels);
  EXPECT_GT(stats[0].drawCalls, stats[1].drawCalls);
  EXPECT_EQ(stats[1].drawCalls, 1);  // the page
  EXPECT_EQ(stats[1].triangles, 2);
  // The next frame's canvas says nothing of its own: the scene is drawn again.
  renderer_->queue().Add({&box, &red, TRS({0, 0, 4}, Euler(20, 30, 0), Vec3{1})});
  Frame();
  EXPECT_EQ(renderer_->stats().triangles, 12 * 2);
}

// A texture preloaded between frames (behind the loading cover) is not uploaded by the frame that
// shows it, and that frame is the same as one that uploads it itself; a changed picture goes up again.
TEST_F(RendererTest, APreloadedTextureIsNotUploadedByTheFrameThatShowsIt) {
  const Mesh box = primitives::Box({1, 1, 1});
  Image frames[2];
  for (int preloaded = 0; preloaded < 2; ++preloaded) {
    Image checks(16, 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) checks.Set(x, y, ((x / 4 + y / 4) % 2) ? Color::White() : Color::Red());
    auto texture = std::make_shared<Texture>("Checks", std::move(checks));
    Material lit("Lit");
    lit.SetTexture("_MainTex", texture);
    if (preloaded == 1) renderer_->Preload(*texture);
    renderer_->queue().Add({&box, &lit, TRS({0, 0, 4}, Euler(20, 30, 0), Vec3{1})});
    renderer_->canvas().DrawQuad({10, 10, 40, 40}, Color::White(), texture);
    frames[preloaded] = Frame();
    EXPECT_EQ(renderer_->stats().textureUploads, 1 - preloaded) << "preloaded " << preloaded;
    if (preloaded == 1) {
      texture->MarkChanged();
      renderer_->canvas().DrawQuad({10, 10, 40, 40}, Color::White(), texture);
      Frame();
      EXPECT_EQ(renderer_->stats().textureUploads, 1) << "changed after its preload";
    }
  }
  EXPECT_EQ(frames[0].pixels, frames[1].pixels);
}

}  // namespace
}  // namespace engine
