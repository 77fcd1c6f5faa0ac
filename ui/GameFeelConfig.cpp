/*
 * Turns a JSON document into a GameFeelConfig, keeping the default wherever the document has
 * nothing acceptable. FromJson starts from the struct's defaults and lets a Reader overwrite one
 * field at a time: a section is fetched, then its keys go through typed checks that write a value
 * once it has passed. Absent keys are skipped silently, while refused ones add a line to the error
 * list. Load does this for the game's own asset and sends those lines to the log.
 */
#include "ui/GameFeelConfig.h"

#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Assets.h"

namespace {

using nlohmann::json;

// Checks single fields of one document. It keeps a reference to that document and a pointer to the
// error list, so both must outlive it.
class Reader {
 public:
  Reader(const json& pDoc, std::vector<std::string>* pErrors) : _doc(pDoc), _errors(pErrors) {}

  // The object at `pSection` (an empty one when absent or not an object, the latter refused).
  const json& Section(const char* pSection) {
    // Static because a reference is returned: FromJson holds on to each section while it reads the
    // fields.
    static const json empty = json::object();
    if (!_doc.is_object() || !_doc.contains(pSection)) return empty;
    const json& s = _doc[pSection];
    if (s.is_object()) return s;
    Refuse(pSection, "is not an object");
    return empty;
  }
  void Bool(const json& pSection, const char* pPath, const char* pKey, bool& pOut) {
    if (!pSection.contains(pKey)) return;
    const json& v = pSection[pKey];
    if (v.is_boolean())
      pOut = v.get<bool>();
    else
      Refuse(Path(pPath, pKey), "is not true or false");
  }
  void Number(const json& pSection, const char* pPath, const char* pKey, float& pOut, float pMin,
              float pMax) {
    Bounded(pSection, pPath, pKey, pOut, pMin, pMax);
  }
  void Integer(const json& pSection, const char* pPath, const char* pKey, int& pOut, int pMin, int pMax) {
    Bounded(pSection, pPath, pKey, pOut, pMin, pMax);
  }
  // [min, max] with 0 <= min <= max <= pMax.
  void Range(const json& pSection, const char* pPath, const char* pKey, engine::Vec2& pOut, float pMax) {
    if (!pSection.contains(pKey)) return;
    const json& v = pSection[pKey];
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
      return Refuse(Path(pPath, pKey), "is not a pair of numbers");
    }
    const float lo = v[0].get<float>(), hi = v[1].get<float>();
    // Equal ends pass and give a fixed value; [0.7, 0.35] is refused, not swapped.
    if (lo < 0 || hi < lo || hi > pMax) return Refuse(Path(pPath, pKey), "is not a range from 0 up");
    pOut = {lo, hi};
  }
  void Colour(const json& pSection, const char* pPath, const char* pKey, engine::Color& pOut) {
    if (!pSection.contains(pKey)) return;
    const json& v = pSection[pKey];
    if (!v.is_array() || (v.size() != 3 && v.size() != 4))
      return Refuse(Path(pPath, pKey), "is not [r, g, b(, a)]");
    // Channels gather here first, so a bad third one leaves the colour in pOut whole. Alpha starts
    // at 1 for colours given with three channels.
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number() || v[i].get<double>() < 0 || v[i].get<double>() > 1) {
        return Refuse(Path(pPath, pKey), "has a channel outside 0..1");
      }
      c[i] = v[i].get<float>();
    }
    pOut = {c[0], c[1], c[2], c[3]};
  }

 private:
  // A number of `T` (a whole one for an integer) in [pMin, pMax].
  template <class T>
  void Bounded(const json& pSection, const char* pPath, const char* pKey, T& pOut, T pMin, T pMax) {
    if (!pSection.contains(pKey)) return;
    const json& v = pSection[pKey];
    const bool whole = std::is_integral_v<T>;
    // A float field takes 4 as well as 4.0, but an integer field refuses 4.0, which the parser
    // holds as a floating-point number.
    if (whole ? !v.is_number_integer() : !v.is_number()) {
      return Refuse(Path(pPath, pKey), whole ? "is not a whole number" : "is not a number");
    }
    // The range is tested before the cast: 5000000000 for an int field is refused here, where
    // casting first would go beyond what the type can hold.
    const double d = v.get<double>();
    if (d < static_cast<double>(pMin) || d > static_cast<double>(pMax))
      return Refuse(Path(pPath, pKey), "is out of its range");
    pOut = static_cast<T>(d);
  }
  static std::string Path(const char* pPath, const char* pKey) { return std::string(pPath) + "." + pKey; }
  void Refuse(const std::string& pWhat, const char* pWhy) {
    // A null list means the caller does not want the messages; the field is refused all the same.
    if (_errors) _errors->push_back("GameFeel: " + pWhat + " " + pWhy + "; the default stays");
  }
  const json& _doc;
  std::vector<std::string>* _errors;
};

}  // namespace

GameFeelConfig GameFeelConfig::FromJson(const json& pDoc, std::vector<std::string>* pErrors) {
  GameFeelConfig c;
  Reader r(pDoc, pErrors);
  // Without this test, a document that is, say, an array would give the defaults with no word
  // about why.
  if (!pDoc.is_object()) {
    if (pErrors) pErrors->push_back("GameFeel: the document is not an object; the defaults stay");
    return c;
  }
  const json& d = r.Section("dust");
  r.Bool(d, "dust", "on", c.dust.on);
  r.Integer(d, "dust", "maxParticles", c.dust.maxParticles, 1, 4096);
  r.Integer(d, "dust", "count", c.dust.count, 0, 256);
  r.Integer(d, "dust", "countPerShare", c.dust.countPerShare, 0, 1024);
  r.Integer(d, "dust", "maxCount", c.dust.maxCount, 0, 256);
  r.Range(d, "dust", "lifetime", c.dust.lifetime, 10);
  r.Range(d, "dust", "speed", c.dust.speed, 50);
  r.Range(d, "dust", "size", c.dust.size, 5);
  r.Colour(d, "dust", "color", c.dust.color);
  r.Colour(d, "dust", "color2", c.dust.color2);
  r.Number(d, "dust", "gravity", c.dust.gravity, -10, 10);

  const json& s = r.Section("shake");
  r.Bool(s, "shake", "on", c.shake.on);
  r.Number(s, "shake", "duration", c.shake.duration, 0.01f, 5);
  r.Number(s, "shake", "strength", c.shake.strength, 0, 30);
  r.Integer(s, "shake", "vibrato", c.shake.vibrato, 1, 100);
  // The lower bound stays above zero because ShakeStrength divides by this value.
  r.Number(s, "shake", "fullDamage", c.shake.fullDamage, 0.01f, 1e6f);
  r.Number(s, "shake", "nearDistance", c.shake.nearDistance, 0, 1000);
  r.Number(s, "shake", "farDistance", c.shake.farDistance, 0, 1000);
  // The two distances are compared once both are read, since each can be in range and still clash
  // with the other: nearDistance 20 alone meets the default farDistance 16. Both go back, to 3 and
  // 16, as resetting one could leave them clashing.
  if (c.shake.farDistance <= c.shake.nearDistance) {
    if (pErrors)
      pErrors->push_back("GameFeel: shake.farDistance is not beyond shake.nearDistance; the defaults stay");
    c.shake.nearDistance = GameFeelConfig{}.shake.nearDistance;
    c.shake.farDistance = GameFeelConfig{}.shake.farDistance;
  }

  const json& k = r.Section("knockdown");
  r.Bool(k, "knockdown", "on", c.knockdown.on);
  r.Number(k, "knockdown", "flashSeconds", c.knockdown.flashSeconds, 0.01f, 2);
  r.Colour(k, "knockdown", "flashColor", c.knockdown.flashColor);

  const json& h = r.Section("hitStop");
  r.Bool(h, "hitStop", "on", c.hitStop.on);
  r.Integer(h, "hitStop", "frames", c.hitStop.frames, 0, 30);
  r.Number(h, "hitStop", "timeScale", c.hitStop.timeScale, 0, 1);

  const json& so = r.Section("sounds");
  r.Bool(so, "sounds", "buttons", c.sounds.buttons);
  r.Bool(so, "sounds", "coins", c.sounds.coins);
  r.Bool(so, "sounds", "levelWon", c.sounds.levelWon);

  const json& b = r.Section("coinBurst");
  r.Bool(b, "coinBurst", "on", c.coinBurst.on);
  r.Integer(b, "coinBurst", "count", c.coinBurst.count, 1, 64);
  // GameFeel::Update divides by the flight time, so zero must not get through.
  r.Number(b, "coinBurst", "seconds", c.coinBurst.seconds, 0.05f, 5);
  r.Number(b, "coinBurst", "stagger", c.coinBurst.stagger, 0, 1);
  r.Number(b, "coinBurst", "size", c.coinBurst.size, 1, 1000);
  r.Number(b, "coinBurst", "spread", c.coinBurst.spread, 0, 2000);

  const json& m = r.Section("music");
  r.Bool(m, "music", "on", c.music.on);
  return c;
}

GameFeelConfig GameFeelConfig::Load() {
  std::string error;
  auto doc = engine::Assets::LoadJson("config", "GameFeel", &error);
  // An unreadable asset gives one error line and plain defaults; a readable one gives a line for
  // each refusal and keeps its good fields.
  if (!doc) {
    engine::Log::Error("game feel 'GameFeel': " + error + "; using the defaults");
    return {};
  }
  std::vector<std::string> errors;
  GameFeelConfig c = FromJson(*doc, &errors);
  for (const std::string& e : errors) engine::Log::Error(e);
  return c;
}
