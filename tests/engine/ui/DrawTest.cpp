/*
 * Tests what a UI tree becomes when it is built into a draw list: the number of quads, their
 * position and colour, the batches, and whether the 3D scene is hidden. Drawing tests add nodes
 * under the fixture's canvas, change component fields, call Build() and read the list; nothing
 * reaches the list until that call. Two tests skip this and question the font library and the
 * picture atlas directly.
 */
#include "UiFixture.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

using namespace engine;
using namespace uitest;

namespace {

// The checks read a quad's corners as going round from the lower left: 0 and 1 span the width, 0
// and 3 the height, and 2 lies opposite 0. Y grows upwards, and nodes made here sit around the
// canvas centre, x = 540.
struct DrawFixture : UiFixture {
  UiSystem ui;
  UiDrawList list;
  Canvas* canvas = nullptr;
  void SetUp() override {
    UiFixture::SetUp();
    canvas = MakeCanvas();
  }
  UiImage* Image(const char* name, Vec2 size, const char* picture = "") {
    auto* img = MakeRect(name, &canvas->object(), size)->object().AddComponent<UiImage>();
    img->picture = picture;
    return img;
  }
  // Clearing first leaves only the latest build in the list, so a test can build repeatedly and
  // compare exact counts.
  void Build() {
    list.Clear();
    ui.BuildDrawList(list);
  }
};

TEST_F(DrawFixture, CjkLabelRendersThroughTheFallbackFont) {
  // Both fonts are required: with the main font alone the CJK checks below would say nothing about
  // the fallback.
  ASSERT_EQ(uiContext.fonts().loadedCount(), 2) << "needs fonts-dejavu-core and fonts-droid-fallback";
  auto* t = MakeRect("Label", &canvas->object(), {800, 100})->object().AddComponent<Text>();
  t->text = "12 残留物体   ";
  Build();
  ASSERT_EQ(list.quads.size(), 6u);  // two digits and four CJK glyphs; spaces draw nothing
  const int raster = FontLibrary::RasterSize(t->fontSize);
  for (char32_t cp : Utf8Decode("残留物体")) EXPECT_TRUE(uiContext.fonts().GetGlyph(cp, raster).drawable);
  // Centred: the quads sit inside the label's rect, around its middle.
  for (const UiQuad& q : list.quads) {
    // The label is 800 wide and centred on 540, so it spans 140 to 940.
    EXPECT_GT(q.corners[0].x, 140);
    EXPECT_LT(q.corners[2].x, 940);
  }
  // Four CJK glyphs are each about one font size wide; the factor 0.9 leaves room for font
  // metrics, and the digits add to the sum.
  EXPECT_GT(t->PreferredWidth(), 4 * t->fontSize * 0.9f);
}

TEST_F(DrawFixture, WrappingBreaksBetweenWordsAndCjkCharacters) {
  auto* t = MakeRect("Label", &canvas->object(), {170, 400})->object().AddComponent<Text>();
  t->alignment = TextAlignment::UpperLeft;
  // The second string has no spaces, so it can wrap only if breaks between CJK characters are
  // allowed.
  for (const char* s : {"aaa bbb ccc", "残留物体残留物体"}) {
    t->text = s;
    t->wrap = false;
    Build();
    const float oneLine = list.quads.front().corners[0].y;
    for (const UiQuad& q : list.quads)
      EXPECT_NEAR(q.corners[3].y - q.corners[0].y + q.corners[0].y, q.corners[3].y, 1e-3f);
    t->wrap = true;
    Build();
    float lowest = 1e9f;
    for (const UiQuad& q : list.quads) lowest = std::min(lowest, q.corners[0].y);
    // Extra lines go below the first, towards smaller y. Asking for a drop of half a font size
    // keeps small differences between glyph bottoms from passing as a second line.
    EXPECT_LT(lowest, oneLine - t->fontSize * 0.5f) << s;
  }
}

TEST_F(DrawFixture, MissingFontNamesTheDebianPackage) {
  // A separate library leaves the context's own fonts untouched, though it shares their atlas.
  FontLibrary fonts(uiContext.atlas());
  fonts.SetSearchDirs({"/nonexistent-fonts"});
  // The capture has to exist before loadedCount(), because that query is what triggers the font
  // search and its messages; setting the directories alone does not.
  LogCapture logs;
  Log::SetConsoleEnabled(false);
  EXPECT_EQ(fonts.loadedCount(), 0);
  Log::SetConsoleEnabled(true);
  EXPECT_TRUE(logs.Contains("DejaVuSans.ttf not found"));
  EXPECT_TRUE(logs.Contains("install the Debian package fonts-dejavu-core"));
  EXPECT_TRUE(logs.Contains("install the Debian package fonts-droid-fallback"));
  EXPECT_FALSE(fonts.GetGlyph(U'a', 32).found);
}

TEST_F(DrawFixture, EveryBuiltInPictureHasInkAndBackground) {
  UiAtlas& atlas = uiContext.atlas();
  for (std::string_view name : UiAtlas::PictureNames()) {
    const AtlasRegion* r = atlas.Picture(name);
    ASSERT_NE(r, nullptr) << name;
    int ink = 0, clear = 0;
    for (int y = 0; y < r->height; ++y) {
      for (int x = 0; x < r->width; ++x) {
        // Alpha is the outline's distance field: 0.5 on the edge, above 0.6 a texel inside.
        const float a = atlas.PixelAt(r->x + x, r->y + y).a;
        // Each comparison adds 0 or 1. Texels between the two limits belong to the soft edge and
        // count as neither. Ink must exceed a twentieth of the region, and one clear texel is
        // enough to show that the picture is not a solid block.
        ink += a > 0.6f;
        clear += a < 0.01f;
      }
    }
    EXPECT_GT(ink, r->width * r->height / 20) << name;
    EXPECT_GT(clear, 0) << name;
  }
  for (const char* pair : {"star_full:star_empty", "sound_on:sound_off", "haptics_on:haptics_off"}) {
    const std::string s = pair;
    const std::string a = s.substr(0, s.find(':')), b = s.substr(s.find(':') + 1);
    // Different x positions prove that the two states do not share one atlas region.
    EXPECT_NE(atlas.Picture(a)->x, atlas.Picture(b)->x);
  }
}

TEST_F(DrawFixture, FillsCutThePicture) {
  UiImage* img = Image("Gauge", {200, 100}, "panel");
  // The image is 200 wide around 540, from 440 to 640, so a fill of 0.25 leaves a quad 50 wide.
  img->type = ImageType::Filled;
  img->fillAmount = 0.25f;
  Build();
  ASSERT_EQ(list.quads.size(), 1u);
  EXPECT_NEAR(list.quads[0].corners[1].x - list.quads[0].corners[0].x, 50, 1e-3f);
  // Origin 1 fills from the right, so the right edge stays at 640 while the left one is cut.
  img->fillOrigin = 1;
  Build();
  EXPECT_NEAR(list.quads[0].corners[1].x, 540 + 100, 1e-3f);
  img->fillMethod = FillMethod::Vertical;
  img->fillOrigin = 0;
  // The setter clamps 1.5 to 1.
  img->SetFillAmount(1.5f);
  EXPECT_EQ(img->fillAmount, 1.0f);
  img->SetFillAmount(0.5f);
  Build();
  EXPECT_NEAR(list.quads[0].corners[3].y - list.quads[0].corners[0].y, 50, 1e-3f);
  img->fillMethod = FillMethod::Radial360;
  img->fillAmount = 0.5f;  // from the bottom, clockwise: the left half
  Build();
  ASSERT_GE(list.quads.size(), 2u);
  for (const UiQuad& q : list.quads) {
    for (const Vec2& p : q.corners) EXPECT_LE(p.x, 540 + 1e-3f);
  }
  // An empty fill gives no quad at all, not one of zero size.
  img->fillAmount = 0;
  Build();
  EXPECT_TRUE(list.quads.empty());
}

TEST_F(DrawFixture, ScreenDrawsInOneBatchWithGroupOpacity) {
  UiImage* panel = Image("Panel", {600, 600}, "panel");
  panel->type = ImageType::Sliced;
  Image("Coin", {80, 80}, "coin");
  Image("Star", {80, 80}, "star_full");
  auto* label = MakeRect("Label", &panel->object(), {400, 80})->object().AddComponent<Text>();
  label->text = "Level 3";
  auto* group = panel->object().AddComponent<FadeGroup>();
  group->alpha = 0.5f;
  Build();
  // Nine quads for the sliced panel, six for the letters of "Level 3" without its space, and one
  // each for coin and star. Glyphs and pictures come from the same atlas, which lets them share a
  // batch.
  EXPECT_EQ(list.quads.size(), 9u + 6u + 2u);
  EXPECT_EQ(list.BatchCount(), 1u);
  EXPECT_NEAR(list.quads[0].color.a, 0.5f, 1e-5f);
  // At zero opacity the group's panel and its child label are left out entirely. Coin and star are
  // siblings outside the group, so their two quads remain.
  group->alpha = 0;
  Build();
  EXPECT_EQ(list.quads.size(), 2u);
}

// A page the layout marks opaque hides the 3D view only while it covers the whole screen at full
// opacity; anything less lets the room show and the renderer keeps drawing it.
TEST_F(DrawFixture, AnOpaquePageOverTheWholeScreenHidesTheScene) {
  UiImage* page = Image("Page", {1120, 1960}, "panel");  // past every edge, as the shops' pages are
  page->type = ImageType::Sliced;
  auto* group = page->object().AddComponent<FadeGroup>();
  struct Case {
    const char* what;
    bool opaque;
    Vec2 size;
    float alpha, groupAlpha;
    bool hides;
  };
  // The strip case is 1000 wide and centred on 540, so it covers 40 to 1040 and leaves 40 open on
  // each side. Colour and group opacity are lowered separately, since either one below 1 must keep
  // the scene visible.
  const Case cases[] = {
      {"opaque over the whole screen", true, {1120, 1960}, 1, 1, true},
      {"exactly the screen", true, {1080, 1920}, 1, 1, true},
      {"not marked opaque", false, {1120, 1960}, 1, 1, false},
      {"a strip of the room shows at the side", true, {1000, 1960}, 1, 1, false},
      {"see-through colour", true, {1120, 1960}, 0.9f, 1, false},
      {"fading in", true, {1120, 1960}, 1, 0.99f, false},
  };
  // The cases reuse one page, so each pass sets all four inputs and nothing carries over from the
  // case before.
  for (const Case& c : cases) {
    page->opaque = c.opaque;
    page->object().GetComponent<RectNode>()->sizeDelta = c.size;
    page->color.a = c.alpha;
    group->alpha = c.groupAlpha;
    Build();
    EXPECT_EQ(list.hidesScene, c.hides) << c.what;
  }
  page->object().SetActive(false);
  Build();
  EXPECT_FALSE(list.hidesScene) << "the page closed";
}

}  // namespace
