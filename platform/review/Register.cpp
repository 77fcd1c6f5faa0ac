/*
 * Connects the rating sheet to the UI: registers its component and three named operations, each of
 * which forwards to whichever sheet is shown when the call arrives.
 */
#include "platform/review/Register.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/ui/BindingArgs.h"
#include "engine/ui/Bindings.h"
#include "platform/review/ReviewSheet.h"

namespace platform::review {

void RegisterReview() {
  engine::RegisterComponent<ReviewSheet>("ReviewSheet");
  // The name is captured as a bare pointer, so it must outlive the binding, as the string literals
  // below do.
  auto bind = [](const char* name, auto fn, size_t maxArgs) {
    engine::Bindings::Current().Register(
        std::string("ReviewSheet.") + name,
        [name, fn](const engine::BindingCall& call) {
          if (ReviewSheet* s = ReviewSheet::Shown())
            fn(*s, call);
          else
            engine::Log::Warning(std::string("ReviewSheet.") + name + ": no rating sheet is shown");
        },
        maxArgs);
  };
  bind(
      "OnStar",
      [](ReviewSheet& s, const engine::BindingCall& call) {
        int32_t stars = 0;
        // Stars outside 1 to 5 or a bad argument never reach the sheet.
        if (engine::BindingArgs("ReviewSheet.OnStar", call.args, 1).Int(0, "stars", 1, 5, stars).ok())
          s.OnStar(stars);
      },
      1);
  bind(
      "OnSubmit", [](ReviewSheet& s, const engine::BindingCall&) { s.OnSubmit(); }, 0);
  bind(
      "OnNotNow", [](ReviewSheet& s, const engine::BindingCall&) { s.OnNotNow(); }, 0);
}

}  // namespace platform::review
