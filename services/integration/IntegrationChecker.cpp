/*
 * Builds and fills a full-screen panel that lists the game's configuration and the state of its
 * SDKs. Awake creates the panel once, hidden, with one inactive template row for titles and one
 * for title-and-value pairs. Opening it through Panel::SetActive reads the current values and
 * clones a template for each line; closing destroys the clones, so the next opening reads
 * everything afresh. The close control, the back button and the binding all go through that same
 * method.
 */
#include "services/integration/IntegrationChecker.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/BindingArgs.h"
#include "engine/ui/Bindings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CloseOnBack.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Strings.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "platform/analytics_sdk/PartnerSdks.h"
#include "services/BrellowInternal.h"
#include "services/BrellowSDK.h"

using namespace engine;

namespace BrellowTools::NiloManager::IntegrationCheckers {
namespace {

constexpr float kRowHeight = 46;
constexpr float kCloseSize = 110;
// The first row starts under the close control.
constexpr float kTop = 40 + kCloseSize;

/// Places a clone last under its template's parent, one row below the previous last row.
SceneObject* CloneLast(const SceneObject& templ) {
  World& world = World::Current();
  SceneObject* clone = world.Instantiate(templ, templ.node().parent());
  clone->SetActive(true);
  Node* parent = templ.node().parent();
  int rows = 0;
  for (Node* child : parent->children()) {
    if (child->object().activeSelf()) ++rows;
  }
  if (auto* rect = clone->GetComponent<RectNode>())
    rect->anchoredPosition.y = -kTop - kRowHeight * static_cast<float>(rows - 1);
  return clone;
}

// The row hangs from its parent's top edge and stretches across it, 40 units narrower than the
// parent. CloneLast relies on this: its negative y counts downwards from that edge.
SceneObject* Row(SceneObject* parent, const std::string& name) {
  SceneObject* o = World::Current().CreateObject(name, &parent->node());
  auto* rect = o->AddComponent<RectNode>();
  rect->anchorMin = {0, 1};
  rect->anchorMax = {1, 1};
  rect->pivot = {0.5f, 1};
  rect->sizeDelta = {-40, kRowHeight};
  return o;
}

Text* RowText(SceneObject* row, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
              TextAlignment alignment, const Color& color) {
  SceneObject* o = World::Current().CreateObject(name, &row->node());
  auto* rect = o->AddComponent<RectNode>();
  rect->anchorMin = anchorMin;
  rect->anchorMax = anchorMax;
  rect->sizeDelta = {0, 0};
  auto* t = o->AddComponent<Text>();
  t->fontSize = 30;
  t->alignment = alignment;
  // Rows have a fixed height, so a wrapped second line would run into the row below.
  t->wrap = false;
  t->color = color;
  return t;
}

/// A label of the panel in the language shown.
const std::string& Label(std::string_view pKey) {
  return Strings::Current().Get(pKey);
}

std::string YesNo(bool pValue) {
  return Label(pValue ? "integration.yes" : "integration.no");
}

}  // namespace

void Title::AddTitle(const std::string& _title) {
  Text* templ = titleText.Get();
  if (!templ) return;
  // titleText is the label inside the template, not the template itself; its direct parent is the
  // row to clone. Putting another node between them would clone the wrong object.
  SceneObject& row = templ->object().node().parent()->object();
  SceneObject* clone = CloneLast(row);
  clone->GetComponentInChildren<Text>()->SetText("-- " + _title + " --");
  titles.push_back(clone);
}

void Title::UncloneAll() {
  for (auto& o : titles) {
    // A row that was already destroyed elsewhere gives null here and is skipped.
    if (SceneObject* live = o.Get()) World::Current().Destroy(live);
  }
  titles.clear();
}

// Adds one title-and-value row; nothing happens when the template's text is gone.
void Info::AddInfo(const std::string& _title, const std::string& _value) {
  Text* templ = titleText.Get();
  if (!templ) return;
  SceneObject& row = templ->object().node().parent()->object();
  SceneObject* clone = CloneLast(row);
  std::vector<Text*> texts;
  clone->GetComponentsInChildren<Text>(texts);
  // The texts are picked by position, title first and value second, so the template must keep its
  // children in that order. An empty title is left without the colon.
  texts[0]->SetText(_title.empty() ? _title : _title + ":");
  texts[1]->SetText(_value);
  infos.push_back(clone);
}

void Info::UncloneAll() {
  for (auto& o : infos) {
    if (SceneObject* live = o.Get()) World::Current().Destroy(live);
  }
  infos.clear();
}

void Panel::SetActive(bool _value) {
  // Repeating the current state does nothing; otherwise a second "open" would add every row again
  // below the first set.
  if (_value == isActivated) return;
  isActivated = _value;
  if (SceneObject* o = object.Get()) o->SetActive(_value);
  if (_value)
    InitializePanel();
  else
    DeinitializePanel();
  Trace::Line("integration").Bool("active", _value).Emit();
}

// Returns the rows as shown, top to bottom, each as a title and a value. Titles and infos sit in
// separate lists, so their order on screen has to be recovered from their positions.
std::vector<std::pair<std::string, std::string>> Panel::Rows() const {
  std::vector<std::pair<std::string, std::string>> rows;
  std::vector<SceneObject*> all;
  for (const auto& o : defaultTitle.titles) {
    if (SceneObject* live = o.Get()) all.push_back(live);
  }
  for (const auto& o : defaultInfo.infos) {
    if (SceneObject* live = o.Get()) all.push_back(live);
  }
  // The sign is flipped so that the top row sorts first: rows at -196 and -242 compare as 196 and
  // 242. Every row needs a RectNode, as those made by Row have.
  auto y = [](SceneObject* o) { return -o->GetComponent<RectNode>()->anchoredPosition.y; };
  std::sort(all.begin(), all.end(), [&](SceneObject* a, SceneObject* b) { return y(a) < y(b); });
  for (SceneObject* o : all) {
    std::vector<Text*> texts;
    o->GetComponentsInChildren<Text>(texts);
    // A title row has a single text, so its value comes back empty.
    rows.push_back({texts[0]->GetText(), texts.size() > 1 ? texts[1]->GetText() : std::string()});
  }
  return rows;
}

// The order of the calls is the order on screen, because each row is placed below those already
// there. Values are copied into the texts once, so a change made while the panel is open shows
// only after reopening it.
void Panel::InitializePanel() {
  using Brellow::Internal::BrellowInternal;
  namespace C = Brellow::Internal::Configuration;
  const C::GameInfos* infos = BrellowInternal::ConfigurationObject();
  // Everything further down reads the configuration, so without one the panel shows a single
  // explanatory row under its title and stops.
  if (!infos) {
    defaultTitle.AddTitle("BRELLOW");
    defaultInfo.AddInfo(Label("integration.configuration"), Label("integration.missingConfiguration"));
    return;
  }
  const C::GameConfiguration& c = infos->GetConfigurationForCurrentPlatform();
  defaultTitle.AddTitle("BRELLOW");
  defaultInfo.AddInfo(Label("integration.studioName"), infos->StudioName);
  defaultInfo.AddInfo(Label("integration.gameName"), infos->GameName);
  defaultInfo.AddInfo(Label("integration.state"), std::string(C::GameStateName(infos->GameState)));

  defaultTitle.AddTitle(Label("integration.crossPromo"));
  defaultInfo.AddInfo(Label("integration.gdprValue"),
                      YesNo(Brellow::BrellowSDK::CrossPromo().GetGdprValue()));
  defaultInfo.AddInfo(Label("integration.crossPromoBundle"), c.CrossPromotionBundle);

  const platform::SocialSdk& social = platform::SocialSdk::Current();
  defaultTitle.AddTitle(Label("integration.social"));
  defaultInfo.AddInfo(Label("integration.initialized"), YesNo(social.IsInitialized()));
  // Only the first configured id is shown, even when there are several.
  defaultInfo.AddInfo(Label("integration.appId"),
                      c.SocialAppIds.empty() ? Label("integration.noneConfigured") : c.SocialAppIds.front());

  // Analytics may be absent, unlike the social and attribution SDKs fetched through Current(); an
  // absent one is reported as not initialized.
  const platform::AnalyticsSdk* analytics = platform::AnalyticsSdk::CurrentOrNull();
  defaultTitle.AddTitle(Label("integration.analytics"));
  defaultInfo.AddInfo(Label("integration.initialized"), YesNo(analytics && analytics->IsInitialized()));
  defaultInfo.AddInfo(Label("integration.gameKey"), c.AnalyticsGameKey);
  // The secret key, the attribution key and the mediation app id go through MaskSecret before
  // display; the other ids appear as configured.
  defaultInfo.AddInfo(Label("integration.secretKey"), C::MaskSecret(c.AnalyticsSecretKey));

  const platform::AttributionSdk& attribution = platform::AttributionSdk::Current();
  defaultTitle.AddTitle(Label("integration.attribution"));
  // For attribution, "initialized" is derived from it not being stopped.
  defaultInfo.AddInfo(Label("integration.initialized"), YesNo(!attribution.IsStopped()));
  defaultInfo.AddInfo(Label("integration.appKey"), C::MaskSecret(c.AttributionKey));
  defaultInfo.AddInfo(Label("integration.appId"), c.AttributionAppId);

  defaultTitle.AddTitle(Label("integration.mediationTitle"));
  defaultInfo.AddInfo(Label("integration.mediation"), c.MediationName);
  defaultInfo.AddInfo(Label("integration.appId"), C::MaskSecret(c.MediationAppId));
  defaultInfo.AddInfo(Label("integration.adNetworkAppId"), c.AdNetworkAppId);
  defaultInfo.AddInfo(Label("integration.bannerId"), c.BannerId);
  defaultInfo.AddInfo(Label("integration.interstitialId"), c.InterstitialId);
  defaultInfo.AddInfo(Label("integration.rewardedId"), c.RewardedVideoId);
  defaultInfo.AddInfo(Label("integration.adapters"), std::to_string(c.MediationAdapters.size()));
  defaultInfo.AddInfo(Label("integration.skAdNetworks"), std::to_string(infos->SKAdNetworksId.size()));
}

void Panel::DeinitializePanel() {
  defaultTitle.UncloneAll();
  defaultInfo.UncloneAll();
}

void IntegrationChecker::Awake() {
  Singleton::Awake();
  // Runs after Singleton::Awake so that Instance() can tell a duplicate from the real one. A
  // duplicate builds nothing, and neither does a checker whose panel has already been supplied.
  if (Instance() != this || checkerPanel.object) return;
  SceneObject& host = object();
  // The sort order is set only on a canvas added here; an existing canvas keeps its own.
  if (!host.GetComponent<Canvas>()) host.AddComponent<Canvas>()->sortOrder = 600;
  World& world = World::Current();
  SceneObject* panel = world.CreateObject("Panel", &host.node());
  auto* rect = panel->AddComponent<RectNode>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  auto* back = panel->AddComponent<UiImage>();
  back->color = {0.06f, 0.07f, 0.12f, 0.96f};
  back->raycastTarget = true;
  // The back button closes it like any panel.
  panel->AddComponent<CloseOnBack>()->onBack.AddListener([this] { checkerPanel.SetActive(false); });
  // Its rows and close control keep inside the screen's safe area (clear of a notch and the banner),
  // through the interface's safe-area component when the game registered one.
  SceneObject* safe = world.CreateObject("Safe", &panel->node());
  auto* safeRect = safe->AddComponent<RectNode>();
  safeRect->anchorMin = {0, 0};
  safeRect->anchorMax = {1, 1};
  safeRect->sizeDelta = {0, 0};
  // The component is looked up by name; when none is registered, the Safe node simply fills the
  // panel.
  if (const ComponentType* safeArea = FindComponentType("SafeArea"))
    safe->AddComponentRaw(safeArea->create(), *safeArea);
  SceneObject* close = world.CreateObject("Close", &safe->node());
  auto* closeRect = close->AddComponent<RectNode>();
  closeRect->anchorMin = closeRect->anchorMax = {1, 1};
  closeRect->pivot = {1, 1};
  closeRect->anchoredPosition = {-20, -20};
  closeRect->sizeDelta = {kCloseSize, kCloseSize};
  auto* closeImage = close->AddComponent<UiImage>();
  closeImage->SetPicture("panel");
  closeImage->color = {0.9f, 0.9f, 0.92f, 1};
  closeImage->raycastTarget = true;
  auto* button = close->AddComponent<Button>();
  button->targetGraphic = Ref<Graphic>(closeImage);
  button->onClick.AddListener([this] { checkerPanel.SetActive(false); });
  SceneObject* label = world.CreateObject("Label", &close->node());
  auto* labelRect = label->AddComponent<RectNode>();
  labelRect->anchorMin = {0, 0};
  labelRect->anchorMax = {1, 1};
  labelRect->sizeDelta = {0, 0};
  auto* labelText = label->AddComponent<Text>();
  labelText->key = "panel.close";
  labelText->SetText(Strings::Current().Get(labelText->key));
  labelText->fontSize = 52;
  labelText->alignment = TextAlignment::MiddleCenter;
  labelText->color = {0.1f, 0.1f, 0.12f, 1};
  SceneObject* titleRow = Row(safe, "TitleRow");
  checkerPanel.defaultTitle.titleText =
      RowText(titleRow, "Text", {0, 0}, {1, 1}, TextAlignment::MiddleCenter, {1, 0.83f, 0.2f, 1});
  // Hidden only after its text is in place. Staying inactive keeps the template off the screen and
  // out of CloneLast's count.
  titleRow->SetActive(false);
  SceneObject* infoRow = Row(safe, "InfoRow");
  // Title has to be created before Value, since AddInfo and Rows tell the two apart by their
  // order.
  checkerPanel.defaultInfo.titleText =
      RowText(infoRow, "Title", {0, 0}, {0.5f, 1}, TextAlignment::MiddleLeft, {0.8f, 0.84f, 0.95f, 1});
  checkerPanel.defaultInfo.valueText =
      RowText(infoRow, "Value", {0.5f, 0}, {1, 1}, TextAlignment::MiddleRight, {1, 1, 1, 1});
  infoRow->SetActive(false);
  checkerPanel.object = panel;
  // Hidden directly on the object, not through checkerPanel.SetActive, so no rows are removed and
  // no trace line is written at start.
  panel->SetActive(false);
}

void IntegrationChecker::RegisterBindings() {
  Bindings::Current().Register("IntegrationChecker.SetActive", [](const BindingCall& call) {
    bool value = false;
    // Arguments that do not parse leave the panel as it is.
    if (!BindingArgs("IntegrationChecker.SetActive", call.args, 1).Bool(0, "shown", value).ok()) return;
    // The checker is looked up at each call, not captured, so the binding can be registered before
    // one exists and does nothing while there is none.
    if (IntegrationChecker* checker = Instance()) checker->checkerPanel.SetActive(value);
  });
}

}  // namespace BrellowTools::NiloManager::IntegrationCheckers
