#pragma once
#include <string>
#include <vector>

/// The languages the player's system asks for, most wanted first, as language codes ("zh", "en"):
/// SDL's preferred locales, then the LANG environment variable. Codes that are not 2 to 8 letters
/// are dropped.
std::vector<std::string> SystemLanguages();

/// The language of a run: `asked` (the --lang flag) when given, else the first system language the
/// asset folder `assetsRoot` has a table for, else English.
std::string ChooseLanguage(const std::string& asked, const std::string& assetsRoot);
