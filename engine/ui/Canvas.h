#pragma once
// A UI layer: the root of a tree of rect nodes drawn over the 3D view and hit by touches as a
// whole. Layers are ordered by sort order (higher on top); switching one off (disabling the
// component) hides it and lets touches through, while its objects keep running.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/scene/Reflect.h"
#include "engine/ui/Rect.h"

namespace engine {

/// How the reference resolution is fitted to the window.
enum class CanvasScaleMode { MatchWidthOrHeight, Expand, Shrink };
inline constexpr std::string_view kCanvasScaleModeNames[] = {"MatchWidthOrHeight", "Expand", "Shrink"};

class Canvas : public Component {
 public:
  int32_t sortOrder = 0;
  /// The size the layouts are authored for: a portrait phone.
  Vec2 referenceResolution{1080, 1920};
  /// Expand (the default) scales so the whole reference area fits: on tall phones the width
  /// matches and extra height appears; on wide windows the height matches.
  CanvasScaleMode scaleMode = CanvasScaleMode::Expand;
  /// With MatchWidthOrHeight: 0 matches the width, 1 the height, between blends logarithmically.
  float matchWidthOrHeight = 0;

  void Reflect(Reflector& r) override;
  void OnEnable() override;
  void OnDisable() override;

  /// On means drawn and hit by touches; the same as the component being live.
  bool isOn() const { return isActiveAndEnabled(); }
  /// Switches the layer on or off as a whole (the component's enabled flag).
  void SetOn(bool on) { SetEnabled(on); }

  /// Screen pixels per canvas unit for the current screen size. O(1).
  float scaleFactor() const;
  /// The canvas size in canvas units (the screen size divided by the scale factor).
  Vec2 size() const;
  /// The canvas rect in canvas units: origin at the bottom-left of the screen.
  UiRect rect() const { return {0, 0, size().x, size().y}; }

  /// Live canvases in the order they became live (callers sort by sortOrder). Main thread.
  static const std::vector<Canvas*>& Live();
  /// Live canvases by ascending sort order (ties: the order they became live), drawn in this order;
  /// touches test them in reverse. Fills `out` (its capacity is kept: no allocation once it has held
  /// as many canvases), so callers keep their own buffer and may enable or disable canvases while
  /// they walk it.
  static void SortedLive(std::vector<Canvas*>& out);
};

}  // namespace engine
