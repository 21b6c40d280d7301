/*
 * Runs each TProgramVersion in the table through AboutText, SettingsKeyName and
 * OlderSettingsKeyName and compares the three strings with that row's expected text and keys.
 */
#include "hexedit/about.h"

#include <gtest/gtest.h>

namespace {

struct TAboutCase {
  TProgramVersion Version;
  const char* Text;
  const char* Key;
  const char* OlderKey;
};

const TAboutCase AboutCases[] = {
    {{"Maker", "Hex Editor", "1.0.0.0", "Copyright (C) 2026 Someone", "Released under the MIT licence"},
     "Hex Editor\nVersion 1.0.0\n\nCopyright (C) 2026 Someone\nReleased under the MIT licence",
     "Hex Editor",
     "Maker\\Hex Editor"},
    {{"Maker", "Hex Editor", "1.0.0.0", "Copyright (C) 2026 Someone", ""},
     "Hex Editor\nVersion 1.0.0\n\nCopyright (C) 2026 Someone",
     "Hex Editor",
     "Maker\\Hex Editor"},
    {{"Maker", "Bytes", "2.1.3.7", "", "MIT"}, "Bytes\nVersion 2.1.3.7\n\nMIT", "Bytes", "Maker\\Bytes"},
    {{"", "", "", "", ""}, "Hex Editor", "Hex Editor", "Hex Editor\\Hex Editor"},
};

TEST(About, ShowsProductVersionCopyrightAndLicenceAndNamesTheSettingsKey) {
  for (const TAboutCase& c : AboutCases) {
    EXPECT_EQ(AboutText(c.Version), c.Text);
    EXPECT_EQ(SettingsKeyName(c.Version), c.Key) << "named after the program, not its maker";
    EXPECT_EQ(OlderSettingsKeyName(c.Version), c.OlderKey);
  }
}

}  // namespace
