// What the main window shows at each refresh: the caption, the status bar's
// parts in their order, and the data inspector, read from the control.
#include "hexedit/window_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hexeditor_fixture.h"
#include "temp_folder.h"

namespace {

class WindowView : public HexEditorWindow {};

TEST_F(WindowView, StatusPartsFollowTheMessageInTheirOrder) {
  Load(300);
  hex.SelectRange(16, 31);
  const TWindowView view = ViewOf(hex, "Found at 0x10 (16).");
  EXPECT_EQ(view.StatusParts, (std::vector<std::string>{"Found at 0x10 (16).", "Offset: 0x10 (16)",
                                                        "Selected: 0x10 (16) - 0x1F (31), 16 bytes", "Overwrite", "",
                                                        "No Undo", "Size: 0x12C (300)"}));
  // The inspector reads the bytes at the caret, which SelectRange puts on the first.
  EXPECT_NE(view.Inspector.find("UInt8\t16\r\nInt16 LE\t4368"), std::string::npos) << view.Inspector;
}

TEST_F(WindowView, TheCaptionCallsAReadOnlyFileSoButNotANewDocument) {
  TTempFolder folder{"window-view"};
  const std::string name = folder.File("rom.gb");
  WriteFileBytes(name, CountingBytes(4));
  MakeReadOnly(name);
  ASSERT_TRUE(hex.LoadFromFile(name));
  ASSERT_TRUE(hex.ReadOnlyFile());
  EXPECT_EQ(ViewOf(hex, "").Caption, "rom.gb [read-only] - Hex Editor");

  // A new document has no file yet; the control counts it read-only all the same.
  hex.CreateEmptyFile("Untitled");
  ASSERT_TRUE(hex.ReadOnlyFile());
  const TWindowView view = ViewOf(hex, "");
  EXPECT_EQ(view.Caption, "Untitled - Hex Editor");
  EXPECT_EQ(view.StatusParts.at(0), "");
  EXPECT_EQ(view.StatusParts.at(6), "Size: 0x0 (0)");
}

}  // namespace
