/*
 * Builds a list of language codes without duplicates from the system's settings and picks the
 * first one that has a string table.
 */
#include "app/Language.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/ui/Strings.h"

using engine::Strings;

std::vector<std::string> SystemLanguages() {
  std::vector<std::string> out;
  auto add = [&out](const char* locale) {
    if (!locale) return;
    std::string code = Strings::LanguageOfLocale(locale);
    // A repeat keeps its first place: en, zh, then en again stays en, zh.
    if (!code.empty() && std::find(out.begin(), out.end(), code) == out.end()) out.push_back(std::move(code));
  };
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    // SDL ends the array with an entry whose language is null.
    for (const SDL_Locale* l = locales; l->language; ++l) add(l->language);
    SDL_free(locales);
  }
  add(std::getenv("LANG"));
  return out;
}

std::string ChooseLanguage(const std::string& asked, const std::string& assetsRoot) {
  if (!asked.empty()) return asked;
  for (const std::string& code : SystemLanguages()) {
    if (Strings::HasTable(code, assetsRoot)) return code;
  }
  return std::string(Strings::kDefaultLanguage);
}
