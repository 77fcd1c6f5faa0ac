#pragma once
// The cross-promotion library's screens, drawn over the game on their own interface layers: the
// consent window (privacy text, accept, refuse), the full-screen promotion (a card per game of the
// publisher and a close control) and the square tile (one game and a close control). Each is a
// modal of its own root object ("CrossPromoConsent", "CrossPromoPromotion", "CrossPromoSquare"),
// kept across scene loads; its controls report to the library. Main thread.
#include <string>

namespace engine {
class SceneObject;
}

namespace platform {

class NativeCrossPromo;

class PromoOverlays {
 public:
  static constexpr const char* kConsent = "CrossPromoConsent";
  static constexpr const char* kPromotion = "CrossPromoPromotion";
  static constexpr const char* kSquare = "CrossPromoSquare";
  /// The interface layer order of the screens: above every screen of the game.
  static constexpr int kSortOrder = 500;

  explicit PromoOverlays(NativeCrossPromo& pLibrary) : _library(pLibrary) {}
  ~PromoOverlays();

  void ShowConsent(int pGdprAge);
  void ShowPromotion();
  /// Hides the consent window or the promotion.
  void HideScreen();
  /// The tile centred at (x, y) from the top-left of the screen: normalised, or in the interface's
  /// units (the 1080-wide authored screen).
  void ShowSquare(float pX, float pY, bool pNormalized);
  void HideSquare();

  /// The privacy text of the consent window for that age threshold.
  static std::string PrivacyText(int pGdprAge);

 private:
  void Remove(const char* pName);
  NativeCrossPromo& _library;
};

}  // namespace platform
