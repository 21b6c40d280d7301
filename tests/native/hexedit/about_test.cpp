#include "hexedit/about.h"

#include <gtest/gtest.h>

namespace {

struct TAboutCase {
  TProgramVersion Version;
  const char* Text;
  const char* Key;
};

const TAboutCase AboutCases[] = {
    {{"Maker", "Hex Editor", "1.0.0.0", "Copyright (C) 2026 Someone", "Released under the MIT licence"},
     "Hex Editor\nVersion 1.0.0\n\nCopyright (C) 2026 Someone\nReleased under the MIT licence",
     "Maker\\Hex Editor"},
    {{"Maker", "Hex Editor", "1.0.0.0", "Copyright (C) 2026 Someone", ""},
     "Hex Editor\nVersion 1.0.0\n\nCopyright (C) 2026 Someone",
     "Maker\\Hex Editor"},
    {{"Maker", "Hex Editor", "2.1.3.7", "", "MIT"}, "Hex Editor\nVersion 2.1.3.7\n\nMIT", "Maker\\Hex Editor"},
    {{"", "", "", "", ""}, "Hex Editor", "Hex Editor\\Hex Editor"},
};

TEST(About, ShowsProductVersionCopyrightAndLicenceAndNamesTheSettingsKey) {
  for (const TAboutCase& c : AboutCases) {
    EXPECT_EQ(AboutText(c.Version), c.Text);
    EXPECT_EQ(SettingsKeyName(c.Version), c.Key);
  }
}

}  // namespace
