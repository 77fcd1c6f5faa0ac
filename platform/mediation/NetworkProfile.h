#pragma once
// How the simulated ad network behaves: start-up delay, per ad format the load latency, fill rate
// and display-failure rate, the networks that fill (with their weight and revenue per impression),
// the country, and how the simulated viewer treats a full-screen ad. Read from a JSON document
// (the game's "AdNetworks" config asset, or the file given with --ads).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform::mediation {

enum class AdFormat { Interstitial = 0, Rewarded = 1, Banner = 2 };
std::string_view AdFormatName(AdFormat pFormat);

/// What the viewer does with a full-screen ad (and whether ads fill at all).
enum class Viewer {
  Watch,        ///< sits through the ad and closes it once its countdown has ended
  CloseEarly,   ///< closes (or skips) it as soon as the close control appears
  NoFill,       ///< no load ever fills
  FailDisplay,  ///< every display fails
};
std::string_view ViewerName(Viewer pViewer);

struct FormatProfile {
  float loadLatencyMin = 1;  ///< seconds from a load request to its answer
  float loadLatencyMax = 2;
  float fillRate = 1;            ///< chance in [0, 1] that a load fills
  float displayFailureRate = 0;  ///< chance in [0, 1] that a display fails
  float duration = 5;            ///< full-screen formats: the ad's countdown; banner: refresh period
};

struct NetworkProfile {
  std::string name;
  float weight = 1;               ///< share of the fills this network wins
  double revenue[3] = {0, 0, 0};  ///< per impression, by AdFormat
};

struct Profile {
  float initDelay = 1;  ///< seconds from Initialize to the initialised notification
  std::string countryCode = "US";
  float closeAfter = 3;     ///< seconds before a full-screen ad's close control appears
  float screenDensity = 0;  ///< the banner's density factor; 0: the screen height / 640
  bool tablet = false;
  Viewer viewer = Viewer::Watch;
  FormatProfile formats[3];
  /// Without a `networks` field: one house network that wins every fill.
  std::vector<NetworkProfile> networks = {{"House Ads", 1, {0.01, 0.02, 0.0005}}};

  const FormatProfile& format(AdFormat f) const { return formats[static_cast<int>(f)]; }
  /// Reads a profile. Absent fields keep their defaults; a value of the wrong type or out of range,
  /// an unknown viewer, a countryCode that is not two ASCII letters or a `networks` list that is
  /// given but empty (or without a weight above 0) fails with `error` naming the field.
  static std::optional<Profile> FromJson(const nlohmann::json& pDoc, std::string* pError);
  /// The same from text (the --ads file); a parse error names the line.
  static std::optional<Profile> FromText(std::string_view pText, std::string* pError);
};

}  // namespace platform::mediation
