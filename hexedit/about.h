// What Help > About says: the program, its version and its copyright, as
// the program's version resource gives them.
#pragma once

#include <string>

struct TProgramVersion {
  std::string CompanyName;
  std::string ProductName;
  std::string Version;  // "1.0.0.0"
  std::string Copyright;
  std::string Licence;  // the version resource's Comments: "Released under the MIT licence"
};

// "Hex Editor\nVersion 1.0.0\n\nCopyright ...\nReleased under ...": the version without its
// trailing ".0" parts.
std::string AboutText(const TProgramVersion& version);

// Where the program keeps its settings in the user's registry hive, below
// Software: a key named after the program itself ("Hex Editor").
std::string SettingsKeyName(const TProgramVersion& version);
// Where earlier builds kept them: "Maker\Product", the maker being the
// project the program came from.
std::string OlderSettingsKeyName(const TProgramVersion& version);
