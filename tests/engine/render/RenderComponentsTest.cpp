/*
 * Exercises the render components as a game uses them, attached to scene objects in a world. The
 * fixture registers the component types and puts render settings and a display size in force for
 * each test, then clears the world while those are still alive. Most tests need no window: they
 * examine camera arithmetic, resolved assets, particle counts, or the vertices that a draw queue
 * and a batcher produce. The last one opens a window, draws two frames and reads the pixels back,
 * and is skipped where there is no display.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Batcher.h"
#include "engine/render/Camera.h"
#include "engine/render/DisplaySize.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/Register.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneContext.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Member order matters here: each scope is declared after the object it refers to and so is
// destroyed before it, and the world reference needs the scene to exist first.
class RenderComponents : public ::testing::Test {
 protected:
  void SetUp() override { RegisterRender(); }
  void TearDown() override {
    world.Clear();
    // One test points the root at a temporary directory. Setting it again here also covers a test
    // that stopped early on a failed assertion.
    Assets::SetRoot(std::getenv("RUMPUS_ASSETS") ? std::getenv("RUMPUS_ASSETS") : "assets");
  }
  SceneContext scene;
  RenderSettings renderSettings;  // what an engine context starts a run with
  RenderSettings::Scope renderSettingsScope{renderSettings};
  DisplaySize displaySize;  // 540 x 1170, the size an engine context starts with
  DisplaySize::Scope displaySizeScope{displaySize};
  World& world = scene.world();
};

TEST_F(RenderComponents, CameraMathHeadlessAndMainCamera) {
  SceneObject* o = world.CreateObject("Main Camera");
  o->node().SetPose({0, 1.5f, -4}, Euler(10, 0, 0));
  Camera* cam = o->AddComponent<Camera>();
  cam->fieldOfView = 50;
  EXPECT_EQ(Camera::main(), cam);
  // Half of 540 x 1170, so the ray must run straight along the camera's forward axis.
  const Ray centre = cam->ScreenPointToRay({270, 585});
  EXPECT_NEAR(glm::dot(centre.direction, o->node().forward()), 1.0f, 1e-5f);
  // The way back: a point 5 units ahead lands on the same pixel, and z carries its distance from
  // the camera.
  const Vec3 s = cam->WorldToScreenPoint(o->node().position() + o->node().forward() * 5.0f);
  EXPECT_NEAR(s.x, 270, 0.01f);
  EXPECT_NEAR(s.y, 585, 0.01f);
  EXPECT_NEAR(s.z, 5, 1e-4f);
  SceneObject* second = world.CreateObject("Second");
  second->AddComponent<Camera>()->depth = -1;
  EXPECT_EQ(Camera::main(), cam);  // the higher depth stays main
  // An inactive object's camera no longer counts, so the one with the lower depth takes over.
  o->SetActive(false);
  EXPECT_EQ(Camera::main(), second->GetComponent<Camera>());
}

TEST_F(RenderComponents, MeshRendererResolvesNamesAndCopiesOnFirstWrite) {
  auto shared = std::make_shared<Material>("Lit", "Glass");
  // Registered under the name that both renderers will ask for, so no material file is needed.
  RenderAssets::Add("Glass", MaterialPtr(shared));
  SceneObject* a = world.CreateObject("A");
  SceneObject* b = world.CreateObject("B");
  // A gets its names before it wakes (as loading does), B after (as code does): both resolve.
  a->SetActive(false);
  for (SceneObject* o : {a, b}) {
    auto* r = o->AddComponent<MeshRenderer>();
    r->meshName = "Box";
    r->materialNames = {"Glass"};
  }
  a->SetActive(true);
  auto* ra = a->GetComponent<MeshRenderer>();
  auto* rb = b->GetComponent<MeshRenderer>();
  ASSERT_TRUE(ra->mesh());
  EXPECT_EQ(ra->mesh()->triangleCount(), 12u);
  EXPECT_EQ(ra->sharedMaterial(0).get(), shared.get());
  // Asking for material(0) gives this renderer a copy of its own, and the writes go there. Reading
  // through sharedMaterial or drawnMaterial makes no copy.
  ra->material(0).SetColor("_BaseColor", Color::Black());
  ra->material(0).EnableKeyword("_EMISSION");
  EXPECT_TRUE(ra->HasOwnMaterial(0));
  EXPECT_EQ(ra->drawnMaterial(0)->GetColor("_BaseColor"), Color::Black());
  // The shared material is still white and without the keyword, so B, which draws it directly,
  // looks as before.
  EXPECT_EQ(shared->GetColor("_BaseColor"), Color::White());
  EXPECT_FALSE(shared->IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(rb->drawnMaterial(0), shared.get());
  // A copy of the object resolves the same assets by name.
  SceneObject* c = world.Instantiate(*a);
  EXPECT_EQ(c->GetComponent<MeshRenderer>()->mesh(), ra->mesh());
}

TEST_F(RenderComponents, AssetsLoadFromFilesAndBadOnesLog) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("rumpus-render-assets-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "meshes");
  std::filesystem::create_directories(dir / "materials");
  std::filesystem::create_directories(dir / "textures");
  // Three parts, the last of an unknown shape: it should be left out with a warning while the
  // other two still make a mesh.
  std::ofstream(dir / "meshes/Stool.json")
      << R"({"parts": [{"shape": "cylinder", "radius": 0.3, "height": 0.05, "position": [0, 0.5, 0], "color": "#aa5500"},
                      {"shape": "box", "size": [0.05, 0.5, 0.05], "position": [0.2, 0.25, 0]},
                      {"shape": "teapot"}]})";
  std::ofstream(dir / "materials/Floor.json")
      << R"({"shader": "Room", "properties": {"_TopMap": "Oak", "_BaseColor": "#ffeedd", "_TextureScale": 1.5},
             "keywords": ["_EMISSION"]})";
  std::ofstream(dir / "textures/Oak.json") << R"({"type": "planks", "size": 32})";
  // From here on names resolve to the files just written.
  Assets::SetRoot(dir.string());
  LogCapture log;
  const MeshPtr stool = RenderAssets::GetMesh("Stool");
  ASSERT_TRUE(stool);
  EXPECT_TRUE(log.Contains("unknown part shape 'teapot'"));
  // The cylinder is 0.05 high and centred at 0.5, so its top is at 0.5 + 0.025 = 0.525. The box
  // reaches only 0.25 + 0.25 = 0.5.
  EXPECT_NEAR(stool->bounds().max.y, 0.525f, 1e-4f);
  // The colour #aa5500 in decimal; the first part's vertices come first.
  EXPECT_EQ(stool->vertices[0].color, (Rgba8{170, 85, 0, 255}));
  EXPECT_EQ(RenderAssets::GetMesh("Stool"), stool);  // cached
  const MaterialPtr floor = RenderAssets::GetMaterial("Floor");
  EXPECT_EQ(floor->shader(), "Room");
  // The material names its texture as a plain string, and loading the material brings in the
  // texture file as well.
  ASSERT_TRUE(floor->GetTexture("_TopMap"));
  EXPECT_EQ(floor->GetTexture("_TopMap")->pixels().width, 32);
  EXPECT_FLOAT_EQ(floor->GetFloat("_TextureScale"), 1.5f);
  EXPECT_TRUE(floor->IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(RenderAssets::GetMesh("Nothing"), nullptr);
  EXPECT_TRUE(log.Contains("mesh 'Nothing': no such asset"));
  // Unlike a missing mesh, which is null, a missing material yields a usable "Lit" one, so this
  // call can be followed without a check.
  EXPECT_EQ(RenderAssets::GetMaterial("Missing")->shader(), "Lit");
  EXPECT_TRUE(log.Contains("material 'Missing'"));
  std::filesystem::remove_all(dir);
}

TEST_F(RenderComponents, SkinnedMeshFollowsBonesAndSwapsMesh) {
  // Two boxes, each bound to one bone; the bind poses are the bones' inverse rest poses.
  const Mesh box = primitives::Box({0.2f, 0.2f, 0.2f});
  Mesh skinned = primitives::Merge(
      {{&box, TRS({0, 0, 0}, kIdentity, Vec3{1})}, {&box, TRS({0, 1, 0}, kIdentity, Vec3{1})}});
  // Skin data runs parallel to the vertices, one entry for each.
  skinned.skin.resize(skinned.vertices.size());
  // A box has 24 vertices, so 0 to 23 follow the hip and 24 to 47 the head.
  for (size_t i = 0; i < skinned.vertices.size(); ++i)
    skinned.skin[i].bones = {static_cast<uint8_t>(i < 24 ? 0 : 1), 0, 0, 0};
  // An inverse rest pose takes a vertex into its bone's space. While the bone stays at rest the
  // two transforms cancel and the vertex does not move.
  skinned.bindPoses = {Mat4{1.0f}, glm::inverse(TRS({0, 1, 0}, kIdentity, Vec3{1}))};
  auto mesh = std::make_shared<const Mesh>(skinned);

  SceneObject* root = world.CreateObject("Character");
  SceneObject* hip = world.CreateObject("Hip", &root->node());
  SceneObject* head = world.CreateObject("Head", &hip->node());
  // Puts the head where its bind pose expects it, one unit above the hip.
  head->node().SetLocalPosition({0, 1, 0});
  auto* smr = root->AddComponent<SkinnedMeshRenderer>();
  // The order must match the bone numbers in the skin data: 0 is the hip, 1 the head.
  smr->bones = {hip, head};
  smr->SetMesh(mesh);
  // A mesh set from code has no asset name, yet the renderer must not be left with an empty one.
  EXPECT_FALSE(smr->meshName.empty());

  // Runs the collect and build steps of a frame without a window and returns the largest x among
  // the head box's vertices.
  auto headTop = [&] {
    DrawQueue q;
    smr->Collect(q);
    Batcher b;
    b.Build(q);
    float maxX = -1e9f;
    for (size_t i = 24; i < 48; ++i) maxX = std::max(maxX, b.vertices()[i].position.x);
    return maxX;
  };
  EXPECT_NEAR(headTop(), 0.1f, 1e-5f);
  head->node().SetLocalPosition({2, 1, 0});  // the head bone moves: its vertices follow
  // The head moved 2 along x, and the box reaches 0.1 to either side of its bone.
  EXPECT_NEAR(headTop(), 2.1f, 1e-5f);

  auto other = std::make_shared<const Mesh>(primitives::Box({1, 1, 1}));
  smr->SetMesh(other);  // a new look: rigid mesh at the node
  DrawQueue q;
  smr->Collect(q);
  ASSERT_EQ(q.items.size(), 1u);
  // A mesh without skin data is queued as it is, by pointer and with no bone matrices.
  EXPECT_EQ(q.items[0].mesh, other.get());
  EXPECT_EQ(q.items[0].skin, nullptr);
}

TEST_F(RenderComponents, ParticleSystemPlaysFromDataAndStaysPooled) {
  SceneObject* o = world.CreateObject("Smoke");
  // Inactive while the fields are set, so that the component wakes with playOnAwake already off.
  o->SetActive(false);
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  // The burst asks for 20 particles at time 0, above the limit of 16 set next, so the limit
  // decides the count.
  ps->bursts = {{0, 20}};
  ps->maxParticles = 16;
  o->SetActive(true);
  EXPECT_FALSE(ps->isPlaying());
  ps->Play();
  // The address is compared after the simulation; a pool that had been reallocated would most
  // likely have moved.
  const Particle* pool = ps->emitter().particles();
  for (int i = 0; i < 10; ++i) {
    // The system takes its step from the current time, which no engine loop advances here.
    Time::Current().deltaTime = 1.0f / 60;
    ps->LateUpdate();
  }
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 16);
  EXPECT_EQ(ps->emitter().particles(), pool);
  // Passing true also removes the particles that are still alive.
  ps->Stop(true);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(RenderComponents, RegisteredComponentsDrawAndDisabledOnesDoNot) {
  WindowSettings ws;
  ws.width = 120;
  ws.height = 160;
  ws.msaaSamples = 0;
  ws.vsync = false;
  auto window = Window::Open(ws);
  if (!window) GTEST_SKIP() << "no display";
  Renderer renderer(*window);
  // Installed before any component is made, so that the ones added below are counted among its
  // drawables.
  Renderer::Install(renderer);
  // A vignette would darken the picture and upset the colour limits below.
  RenderSettings::Current().vignette = 0;

  SceneObject* camObj = world.CreateObject("Camera");
  auto* cam = camObj->AddComponent<Camera>();
  cam->backgroundColor = Color::Black();
  SceneObject* sun = world.CreateObject("Sun");
  sun->node().SetRotation(Euler(50, 30, 0));
  sun->AddComponent<Light>();
  SceneObject* prop = world.CreateObject("Prop");
  // Straight ahead of the camera, which stays at the origin looking along +z.
  prop->node().SetPosition({0, 0, 4});
  auto* mr = prop->AddComponent<MeshRenderer>();
  mr->SetMesh(RenderAssets::GetMesh("Box"));
  mr->material(0).SetColor("_BaseColor", Color{0.1f, 0.9f, 0.1f, 1});
  auto* outline = prop->AddComponent<Outline>();
  outline->color = Color::Red();
  outline->width = 3;
  EXPECT_EQ(renderer.drawableCount(), 3u);  // light, renderer, outline

  renderer.Draw();
  Image img = renderer.ReadPixels();
  // The middle of the 120 x 160 window, where the prop is.
  const Color centre = img.Get(60, 80);
  EXPECT_GT(centre.g, 0.4f);
  EXPECT_GT(centre.g, centre.r * 2);
  int red = 0;
  for (int y = 0; y < img.height; ++y) {
    // Each comparison adds 0 or 1. Nearly pure red can come only from the outline, as the prop is
    // green and the background black.
    for (int x = 0; x < img.width; ++x) red += img.Get(x, y).r > 0.9f && img.Get(x, y).g < 0.1f;
  }
  EXPECT_GT(red, 50);

  mr->SetEnabled(false);
  outline->SetEnabled(false);
  // The light is the one drawable left.
  EXPECT_EQ(renderer.drawableCount(), 1u);
  renderer.Draw();
  img = renderer.ReadPixels();
  // With the prop gone the middle shows the black background.
  EXPECT_LT(img.Get(60, 80).g, 0.05f);
  EXPECT_EQ(renderer.stats().batches, 0);
  Renderer::Uninstall(renderer);
  // Cleared while the window and renderer still exist; the fixture's own clear runs after both are
  // destroyed and finds nothing left.
  world.Clear();
}

}  // namespace
}  // namespace engine
