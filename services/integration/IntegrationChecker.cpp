#include "services/integration/IntegrationChecker.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/app/Trace.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/BindingArgs.h"
#include "engine/ui/Bindings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "platform/analytics/AnalyticsSdk.h"
#include "platform/analytics/PartnerSdks.h"
#include "services/BrellowInternal.h"
#include "services/BrellowSDK.h"

using namespace engine;

namespace BrellowTools::NiloManager::IntegrationCheckers {
namespace {

constexpr float kRowHeight = 46;
constexpr float kTop = 40;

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
  if (auto* rect = clone->GetComponent<RectNode>()) rect->anchoredPosition.y = -kTop - kRowHeight * static_cast<float>(rows - 1);
  return clone;
}

SceneObject* Row(SceneObject* parent, const std::string& name) {
  SceneObject* o = World::Current().CreateObject(name, &parent->node());
  auto* rect = o->AddComponent<RectNode>();
  rect->anchorMin = {0, 1};
  rect->anchorMax = {1, 1};
  rect->pivot = {0.5f, 1};
  rect->sizeDelta = {-40, kRowHeight};
  return o;
}

Text* RowText(SceneObject* row, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, TextAlignment alignment,
              const Color& color) {
  SceneObject* o = World::Current().CreateObject(name, &row->node());
  auto* rect = o->AddComponent<RectNode>();
  rect->anchorMin = anchorMin;
  rect->anchorMax = anchorMax;
  rect->sizeDelta = {0, 0};
  auto* t = o->AddComponent<Text>();
  t->fontSize = 30;
  t->alignment = alignment;
  t->wrap = false;
  t->color = color;
  return t;
}

std::string YesNo(bool pValue) { return pValue ? "Yes" : "No"; }

}  // namespace

void Title::AddTitle(const std::string& _title) {
  Text* templ = titleText.Get();
  if (!templ) return;
  SceneObject& row = templ->object().node().parent()->object();
  SceneObject* clone = CloneLast(row);
  clone->GetComponentInChildren<Text>()->SetText("-- " + _title + " --");
  titles.push_back(clone);
}

void Title::UncloneAll() {
  for (auto& o : titles) {
    if (SceneObject* live = o.Get()) World::Current().Destroy(live);
  }
  titles.clear();
}

void Info::AddInfo(const std::string& _title, const std::string& _value) {
  Text* templ = titleText.Get();
  if (!templ) return;
  SceneObject& row = templ->object().node().parent()->object();
  SceneObject* clone = CloneLast(row);
  std::vector<Text*> texts;
  clone->GetComponentsInChildren<Text>(texts);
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
  if (_value == isActivated) return;
  isActivated = _value;
  if (SceneObject* o = object.Get()) o->SetActive(_value);
  if (_value) InitializePanel();
  else DeinitializePanel();
  Trace::Line("integration").Bool("active", _value).Emit();
}

std::vector<std::pair<std::string, std::string>> Panel::Rows() const {
  std::vector<std::pair<std::string, std::string>> rows;
  std::vector<SceneObject*> all;
  for (const auto& o : defaultTitle.titles) {
    if (SceneObject* live = o.Get()) all.push_back(live);
  }
  for (const auto& o : Info::infos) {
    if (SceneObject* live = o.Get()) all.push_back(live);
  }
  auto y = [](SceneObject* o) { return -o->GetComponent<RectNode>()->anchoredPosition.y; };
  std::sort(all.begin(), all.end(), [&](SceneObject* a, SceneObject* b) { return y(a) < y(b); });
  for (SceneObject* o : all) {
    std::vector<Text*> texts;
    o->GetComponentsInChildren<Text>(texts);
    rows.push_back({texts[0]->GetText(), texts.size() > 1 ? texts[1]->GetText() : std::string()});
  }
  return rows;
}

void Panel::InitializePanel() {
  using Brellow::Internal::BrellowInternal;
  namespace C = Brellow::Internal::Configuration;
  const C::GameInfos* infos = BrellowInternal::ConfigurationObject();
  if (!infos) {
    defaultTitle.AddTitle("BRELLOW");
    defaultInfo.AddInfo("Configuration", "missing (BrellowSettings)");
    return;
  }
  const C::GameConfiguration& c = infos->GetConfigurationForCurrentPlatform();
  defaultTitle.AddTitle("BRELLOW");
  defaultInfo.AddInfo("Studio Name", infos->StudioName);
  defaultInfo.AddInfo("Game Name", infos->GameName);
  defaultInfo.AddInfo("State", std::string(C::GameStateName(infos->GameState)));

  defaultTitle.AddTitle("CROSS PROMO");
  defaultInfo.AddInfo("GDPR Value", YesNo(Brellow::BrellowSDK::CrossPromo().GetGdprValue()));
  defaultInfo.AddInfo("Cross Promo Bundle", c.CrossPromotionBundle);

  const platform::SocialSdk& social = platform::SocialSdk::Instance();
  defaultTitle.AddTitle("SOCIAL");
  defaultInfo.AddInfo("Initialized", YesNo(social.IsInitialized()));
  defaultInfo.AddInfo("App ID", c.SocialAppIds.empty() ? std::string("none configured") : c.SocialAppIds.front());

  const platform::AnalyticsSdk* analytics = platform::AnalyticsSdk::Current();
  defaultTitle.AddTitle("ANALYTICS");
  defaultInfo.AddInfo("Initialized", YesNo(analytics && analytics->IsInitialized()));
  defaultInfo.AddInfo("Game Key", c.AnalyticsGameKey);
  defaultInfo.AddInfo("Secret Key", C::MaskSecret(c.AnalyticsSecretKey));

  const platform::AttributionSdk& attribution = platform::AttributionSdk::Instance();
  defaultTitle.AddTitle("ATTRIBUTION");
  defaultInfo.AddInfo("Initialized", YesNo(!attribution.IsStopped()));
  defaultInfo.AddInfo("App Key", C::MaskSecret(c.AttributionKey));
  defaultInfo.AddInfo("App ID", c.AttributionAppId);

  defaultTitle.AddTitle("MEDIATION");
  defaultInfo.AddInfo("Mediation", c.MediationName);
  defaultInfo.AddInfo("App ID", C::MaskSecret(c.MediationAppId));
  defaultInfo.AddInfo("Ad Network App ID", c.AdNetworkAppId);
  defaultInfo.AddInfo("Banner ID", c.BannerId);
  defaultInfo.AddInfo("Interstitial ID", c.InterstitialId);
  defaultInfo.AddInfo("Rewarded ID", c.RewardedVideoId);
  defaultInfo.AddInfo("Adapters", std::to_string(c.MediationAdapters.size()));
  defaultInfo.AddInfo("SKAdNetworks", std::to_string(infos->SKAdNetworksId.size()));
}

void Panel::DeinitializePanel() {
  defaultTitle.UncloneAll();
  Info::UncloneAll();
}

void IntegrationChecker::Awake() {
  Singleton::Awake();
  if (Instance() != this || checkerPanel.object) return;
  SceneObject& host = object();
  if (!host.GetComponent<Canvas>()) host.AddComponent<Canvas>()->sortOrder = 600;
  SceneObject* panel = World::Current().CreateObject("Panel", &host.node());
  auto* rect = panel->AddComponent<RectNode>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  auto* back = panel->AddComponent<UiImage>();
  back->color = {0.06f, 0.07f, 0.12f, 0.96f};
  back->raycastTarget = true;
  SceneObject* titleRow = Row(panel, "TitleRow");
  checkerPanel.defaultTitle.titleText =
      RowText(titleRow, "Text", {0, 0}, {1, 1}, TextAlignment::MiddleCenter, {1, 0.83f, 0.2f, 1});
  titleRow->SetActive(false);
  SceneObject* infoRow = Row(panel, "InfoRow");
  checkerPanel.defaultInfo.titleText =
      RowText(infoRow, "Title", {0, 0}, {0.5f, 1}, TextAlignment::MiddleLeft, {0.8f, 0.84f, 0.95f, 1});
  checkerPanel.defaultInfo.valueText =
      RowText(infoRow, "Value", {0.5f, 0}, {1, 1}, TextAlignment::MiddleRight, {1, 1, 1, 1});
  infoRow->SetActive(false);
  checkerPanel.object = panel;
  panel->SetActive(false);
}

void IntegrationChecker::RegisterBindings() {
  Bindings::Register("IntegrationChecker.SetActive", [](const BindingCall& call) {
    bool value = false;
    if (!BindingArgs("IntegrationChecker.SetActive", call.args, 1).Bool(0, "shown", value).ok()) return;
    if (IntegrationChecker* checker = Instance()) checker->checkerPanel.SetActive(value);
  });
}

}  // namespace BrellowTools::NiloManager::IntegrationCheckers
