#pragma once
// The owned sets are saved as one string each: entries joined by "," with no spaces and no trailing
// comma. These split and join that form; what an entry holds is up to its owner.
#include <string>
#include <string_view>
#include <vector>

/// The pieces between the commas, in order. An empty string is one empty piece.
inline std::vector<std::string_view> SplitSavedList(std::string_view pSaved) {
  std::vector<std::string_view> pieces;
  while (true) {
    const size_t comma = pSaved.find(',');
    pieces.push_back(pSaved.substr(0, comma));
    if (comma == std::string_view::npos) return pieces;
    pSaved.remove_prefix(comma + 1);
  }
}

/// Appends one entry to a saved list being written.
inline void AppendSavedEntry(std::string& pList, std::string_view pEntry) {
  if (!pList.empty()) pList += ',';
  pList += pEntry;
}
