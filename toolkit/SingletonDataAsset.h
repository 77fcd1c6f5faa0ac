#pragma once
// The toolkit's singleton kind for design-time data: one asset per type, loaded from the asset
// folder's config/ by file name before the first scene loads. A type opts in by deriving from
// SingletonDataAsset<T>, declaring
//   static constexpr BrellowTools::SingletonDataAssetAttribute singletonDataAsset{"FileName"};
// and being listed once with RegisterDataAsset<T>() (the set is fixed at build time).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace BrellowTools {

/// The resource path of a data asset (a name under config/, without extension).
struct SingletonDataAssetAttribute {
  std::string_view filename;
  constexpr std::string_view Filename() const { return filename; }
};

/// The non-generic base: read from its document, then `Initialize` claims the type's instance.
class SingletonDataAssetBase {
 public:
  virtual ~SingletonDataAssetBase() = default;
  /// Fills the fields from the asset's document; false (with `error` naming the field) on bad data.
  virtual bool Read(const nlohmann::json& pDoc, std::string* pError) = 0;
  virtual void Initialize() = 0;

  /// Loads every registered data asset whose file exists and reads; a missing one leaves its type
  /// without an instance, a bad one is logged and does the same. Called once at start-up.
  static void LoadAll();
  /// Forgets every instance (another asset folder, tests).
  static void UnloadAll();

  struct Entry {
    std::string filename;
    std::function<std::unique_ptr<SingletonDataAssetBase>()> make;
    std::function<void()> forget;
  };
  static std::vector<Entry>& Registry();
};

template <class T>
class SingletonDataAsset : public SingletonDataAssetBase {
 public:
  /// The loaded asset, or null when it was not loaded.
  static T* Instance() { return instance.get(); }
  /// Claims the type's instance: takes ownership of this asset (which was allocated with new).
  void Initialize() override { instance.reset(static_cast<T*>(this)); }
  static void ForgetInstance() { instance.reset(); }
  /// Installs `pAsset` as the instance (tests, tools).
  static void SetInstance(std::unique_ptr<T> pAsset) { instance = std::move(pAsset); }

 protected:
  static inline std::unique_ptr<T> instance;
};

/// Lists T for the start-up load (once per type; repeated calls are ignored).
template <class T>
void RegisterDataAsset() {
  auto& reg = SingletonDataAssetBase::Registry();
  const std::string name(T::singletonDataAsset.Filename());
  for (const auto& e : reg) {
    if (e.filename == name) return;
  }
  reg.push_back(
      {name, [] { return std::unique_ptr<SingletonDataAssetBase>(new T()); }, [] { T::ForgetInstance(); }});
}

}  // namespace BrellowTools
