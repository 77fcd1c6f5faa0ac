/*
 * Builds the consent, promotion and square layers in code, out of small helpers that create a node
 * and hang a picture, label or button on it. Each Show method first removes the layer of the same
 * name and then builds it afresh, so a repeated call replaces the layer. No pointer to a built
 * object is kept: a layer is found again by its root name when it has to go. Button callbacks hold
 * `this` and just pass the tap to the library, so a layer stays up until a Hide method, a new Show
 * or the destructor removes it.
 */
#include "platform/crosspromo_native/PromoOverlays.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Strings.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "platform/crosspromo_native/NativeCrossPromo.h"

using namespace engine;

namespace platform {
namespace {

const Color kInk{0.12f, 0.1f, 0.22f, 1};
const Color kWhite{1, 1, 1, 1};

/// A colour of that hue, bright and a little soft (the game cards).
Color Hue(float h, float s = 0.55f, float v = 0.95f) {
  // Each channel is a ramp over the hue, with `h` running from 0 to 1. The ramp is clamped to
  // 0..1, then `s` blends it towards white and `v` scales it. For h = 0 the ramps give 2, 0 and
  // -2, clamped to 1, 0 and 0; with the default `s` and `v` that is 0.95, 0.4275 and 0.4275, a
  // soft red.
  const float r = std::fabs(h * 6 - 3) - 1, g = 2 - std::fabs(h * 6 - 2), b = 2 - std::fabs(h * 6 - 4);
  auto mix = [&](float c) { return v * (1 - s + s * std::fmin(std::fmax(c, 0.0f), 1.0f)); };
  return {mix(r), mix(g), mix(b), 1};
}

SceneObject* Node(SceneObject* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 position,
                  Vec2 size) {
  World& world = World::Current();
  SceneObject* o = world.CreateObject(name, parent ? &parent->node() : nullptr);
  auto* rect = o->AddComponent<RectNode>();
  rect->anchorMin = anchorMin;
  rect->anchorMax = anchorMax;
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return o;
}

// Anchors at opposite corners, with no offset and no extra size, make the node cover its parent
// whatever size that has.
SceneObject* Fill(SceneObject* parent, const std::string& name) {
  return Node(parent, name, {0, 0}, {1, 1}, Vec2(0), Vec2(0));
}

UiImage* Picture(SceneObject* o, const Color& color, const std::string& picture, bool catches) {
  auto* image = o->AddComponent<UiImage>();
  image->color = color;
  image->picture = picture;
  // Slicing is set for a named picture; a plain colour fill keeps the component's default type.
  if (!picture.empty()) image->type = ImageType::Sliced;
  image->raycastTarget = catches;
  return image;
}

Text* Label(SceneObject* o, const std::string& text, float size, const Color& color,
            TextAlignment alignment = TextAlignment::MiddleCenter) {
  auto* t = o->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->alignment = alignment;
  return t;
}

/// White letters on a game's own bright colour read through a dark ring round them.
void Outlined(Text* pText) {
  pText->outlineColor = kInk;
  pText->outlineWidth = 8;
}

/// A pressable panel with a label; `onClick` runs when it is tapped.
SceneObject* ButtonNode(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                        const Color& color, const std::string& text, float fontSize, const Color& textColor,
                        std::function<void()> onClick) {
  SceneObject* o = Node(parent, name, anchor, anchor, position, size);
  UiImage* image = Picture(o, color, "panel", true);
  auto* button = o->AddComponent<Button>();
  button->targetGraphic = Ref<Graphic>(image);
  button->onClick.AddListener(std::move(onClick));
  Label(Fill(o, "Label"), text, fontSize, textColor);
  return o;
}

/// The root of one screen: its own interface layer above the game's, kept across scene loads.
SceneObject* Root(const char* name, int order) {
  World& world = World::Current();
  SceneObject* root = world.CreateObject(name);
  world.DontDestroyOnLoad(root);
  root->AddComponent<Canvas>()->sortOrder = order;
  return root;
}

}  // namespace

PromoOverlays::~PromoOverlays() {
  // The layers live in the world, so once that is gone there is nothing left to look up.
  if (!World::CurrentOrNull()) return;
  Remove(kConsent);
  Remove(kPromotion);
  Remove(kSquare);
}

// Has no effect without a world or without an object of that name, so callers need not know
// whether the layer is up.
void PromoOverlays::Remove(const char* pName) {
  World* world = World::CurrentOrNull();
  if (!world) return;
  if (SceneObject* o = world->FindObject(pName)) world->Destroy(o);
}

std::string PromoOverlays::PrivacyText(int pGdprAge) {
  return FormatText(Strings::Current().Get("consent.text"), {std::to_string(pGdprAge)});
}

void PromoOverlays::ShowConsent(int pGdprAge) {
  Remove(kConsent);
  // Order 510 against the promotion's 500, so the consent window covers a promotion that is
  // already open.
  SceneObject* root = Root(kConsent, kSortOrder + 10);
  // The dim covers the whole layer and catches the taps that land beside the buttons, which keeps
  // them from the game below; the card itself need not catch any.
  Picture(Fill(root, "Dim"), {0.08f, 0.07f, 0.16f, 0.94f}, "", true);
  SceneObject* card = Node(root, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {920, 1180});
  Picture(card, kWhite, "panel", false);
  Label(Node(card, "Title", {0.5f, 1}, {0.5f, 1}, {0, -110}, {820, 110}),
        Strings::Current().Get("consent.title"), 76, kInk);
  Label(Node(card, "Privacy", {0.5f, 1}, {0.5f, 1}, {0, -480}, {800, 560}), PrivacyText(pGdprAge), 40, kInk,
        TextAlignment::UpperLeft);
  ButtonNode(card, "Accept", {0.5f, 0}, {0, 300}, {760, 150}, {0.26f, 0.78f, 0.36f, 1},
             Strings::Current().Get("consent.accept"), 60, kWhite,
             [this] { _library.PlayerAnswersConsent(true); });
  ButtonNode(card, "Refuse", {0.5f, 0}, {0, 120}, {760, 130}, {0.86f, 0.88f, 0.94f, 1},
             Strings::Current().Get("consent.refuse"), 52, kInk,
             [this] { _library.PlayerAnswersConsent(false); });
}

void PromoOverlays::ShowPromotion() {
  Remove(kPromotion);
  SceneObject* root = Root(kPromotion, kSortOrder);
  Picture(Fill(root, "Dim"), {0.08f, 0.07f, 0.16f, 0.94f}, "", true);
  SceneObject* card = Node(root, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {980, 1560});
  Label(Node(card, "Title", {0.5f, 1}, {0.5f, 1}, {-50, -90}, {780, 110}),
        Strings::Current().Get("promo.title"), 64, kWhite);
  const auto& games = _library.games();
  for (size_t i = 0; i < games.size(); ++i) {
    // Two columns by odd and even index, two rows by index / 2: games 0 and 1 are on top, 2 and 3
    // below. After the shift of -60 the row centres are 200 and -390, so cards 560 high and 450
    // wide keep a gap of 30 both ways.
    const float x = (i % 2 == 0) ? -240.0f : 240.0f;
    const float y = (i / 2 == 0) ? 260.0f : -330.0f;
    // The whole card is one button with an empty label, because the name and tagline are nodes of
    // their own. `i` is captured by value, since the loop has ended by the time of a tap.
    SceneObject* game =
        ButtonNode(card, "Game" + std::to_string(i), {0.5f, 0.5f}, {x, y - 60}, {450, 560}, Hue(games[i].hue),
                   "", 10, kWhite, [this, i] { _library.PlayerOpensGame(i); });
    Picture(Node(game, "Art", {0.5f, 1}, {0.5f, 1}, {0, -170}, {300, 300}), Hue(games[i].hue, 0.8f, 0.7f),
            "circle", false);
    Outlined(Label(Node(game, "Name", {0.5f, 0}, {0.5f, 0}, {0, 170}, {420, 80}), games[i].name, 52, kWhite));
    Outlined(Label(Node(game, "Tagline", {0.5f, 0}, {0.5f, 0}, {0, 80}, {400, 100}), games[i].tagline, 32,
                   kWhite));
  }
  ButtonNode(card, "Close", {1, 1}, {-60, -60}, {110, 110}, kWhite, "X", 60, kInk,
             [this] { _library.PlayerClosesPromotion(); });
}

// One call serves both full-screen layers, whichever is up; the square tile is left alone.
void PromoOverlays::HideScreen() {
  Remove(kConsent);
  Remove(kPromotion);
}

void PromoOverlays::ShowSquare(float pX, float pY, bool pNormalized) {
  Remove(kSquare);
  // Order 490, so both full-screen layers cover the tile.
  SceneObject* root = Root(kSquare, kSortOrder - 10);
  if (!pNormalized) {
    // A position in the layer's own units (the authored portrait screen), so it means the same place
    // on every screen size.
    const Vec2 size = root->GetComponent<Canvas>()->size();
    // A layer that has no size yet cannot scale the position, so the tile goes to the middle on
    // that axis.
    pX = size.x > 0 ? pX / size.x : 0.5f;
    pY = size.y > 0 ? pY / size.y : 0.5f;
  }
  const auto& games = _library.games();
  // The tap callback captures this index by value, so it opens the game drawn on the tile even if
  // the library picks another one later.
  const size_t index = _library.squareGame();
  const PromotedGame& g = games[index];
  // Clamping keeps the tile's anchor on the screen, and y is flipped because callers count from
  // the top while anchors count from the bottom. On a layer of 1080 by 1920, the position (540,
  // 480) becomes (0.5, 0.25) and then the anchor (0.5, 0.75).
  const Vec2 anchor{std::fmin(std::fmax(pX, 0.0f), 1.0f), 1 - std::fmin(std::fmax(pY, 0.0f), 1.0f)};
  SceneObject* tile = ButtonNode(root, "Tile", anchor, {0, 0}, {260, 260}, Hue(g.hue), "", 10, kWhite,
                                 [this, index] { _library.PlayerOpensGame(index); });
  Picture(Node(tile, "Art", {0.5f, 1}, {0.5f, 1}, {0, -95}, {140, 140}), Hue(g.hue, 0.8f, 0.7f), "circle",
          false);
  Outlined(Label(Node(tile, "Name", {0.5f, 0}, {0.5f, 0}, {0, 50}, {240, 70}), g.name, 36, kWhite));
  ButtonNode(tile, "Close", {1, 1}, {-6, -6}, {72, 72}, kWhite, "X", 40, kInk,
             [this] { _library.PlayerClosesSquare(); });
}

void PromoOverlays::HideSquare() {
  Remove(kSquare);
}

}  // namespace platform
