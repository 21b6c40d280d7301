/*
 * Builds the About box text and both settings key names from the version resource's fields, using
 * the program title wherever the company or product name is empty.
 */
#include "hexedit/about.h"

#include <algorithm>

#include "hexedit/window_texts.h"

namespace {

// "1.2.0.0" reads "1.2.0": the build number shows only when it is set.
std::string ShortVersion(std::string version) {
  if (version.ends_with(".0") && std::count(version.begin(), version.end(), '.') == 3)
    version.resize(version.size() - 2);
  return version;
}

std::string OrDefault(const std::string& text, std::string_view fallback) {
  return text.empty() ? std::string(fallback) : text;
}

}  // namespace

std::string AboutText(const TProgramVersion& version) {
  std::string text = OrDefault(version.ProductName, ProgramTitle);
  if (!version.Version.empty()) text += "\nVersion " + ShortVersion(version.Version);
  if (!version.Copyright.empty()) text += "\n\n" + version.Copyright;
  if (!version.Licence.empty()) text += (version.Copyright.empty() ? "\n\n" : "\n") + version.Licence;
  return text;
}

std::string SettingsKeyName(const TProgramVersion& version) { return OrDefault(version.ProductName, ProgramTitle); }

std::string OlderSettingsKeyName(const TProgramVersion& version) {
  // With both names empty this gives the title twice, joined by a backslash.
  return OrDefault(version.CompanyName, ProgramTitle) + "\\" + OrDefault(version.ProductName, ProgramTitle);
}
