/*
 * Checks TForm1's start-up against a platform whose program path and registry strings each test
 * sets. FormCreate fills the edit box with the folder from the uninstall entry or a default, sets
 * ProgramDrive from the program's own path, and lets a registry type error escape. SetUp clears
 * the global GameFolder because it outlives each form.
 */
#include <gtest/gtest.h>

#include "app/folder_discovery.h"
#include "app/instalace.h"
#include "expect_error.h"
#include "platform/headless/headless_host.h"
#include "stand_in_platform.h"

namespace {

class MainFormTest : public ::testing::Test {
 protected:
  TStandInPlatform platform;
  void SetUp() override {
    GameFolder.clear();
    platform.Program = R"(D:\Tools\korvane-fix.exe)";
  }
  TMemoryTextControl edit{"Edit1"};
  THeadlessHost hexHost;
};

TEST_F(MainFormTest, FolderComesFromUninstallEntry) {
  // The platform looks registry strings up as "key|value".
  platform.Strings[std::string(UninstallKey) + "|UninstallString"] =
      R"(C:\WINDOWS\remove.exe -f"E:\Hry\Korvane\setup.log")";
  TForm1 form(platform, edit, hexHost);
  form.FormCreate(&form);
  EXPECT_EQ(edit.Text(), R"(E:\Hry\Korvane\)");
  // The drive comes from the program's path on D, not from the game folder on E.
  EXPECT_EQ(ProgramDrive, 'D');
}

TEST_F(MainFormTest, MissingEntryProposesDefaultFolder) {
  TForm1 form(platform, edit, hexHost);
  form.FormCreate(&form);
  EXPECT_EQ(edit.Text(), DefaultGameFolder);
}

TEST_F(MainFormTest, WrongValueTypeLeavesEditBoxAlone) {
  platform.WrongType = true;
  TForm1 form(platform, edit, hexHost);
  ExpectError([&] { form.FormCreate(&form); }, "Invalid data type for 'UninstallString'");
  // "Edit1" is the text the control was created with, so the edit box was never written.
  EXPECT_EQ(edit.Text(), "Edit1");
}

TEST_F(MainFormTest, NetworkPathGivesBackslashAsDrive) {
  platform.Program = R"(\\server\share\korvane-fix.exe)";
  TForm1 form(platform, edit, hexHost);
  form.FormCreate(&form);
  // A UNC path yields its first character, a backslash, as the drive.
  EXPECT_EQ(ProgramDrive, '\\');
}

TEST_F(MainFormTest, HexEditorGetsItsStoredProperties) {
  TForm1 form(platform, edit, hexHost);
  // Checked without FormCreate: the constructor alone sets these.
  EXPECT_FALSE(form.Hex.Visible);
  EXPECT_EQ(form.Hex.BytesPerColumn(), 2);
  EXPECT_EQ(form.Hex.Colors().ChangedBackground(), 0xA8FFFFu);
  EXPECT_EQ(form.Hex.Font.Name, "Courier");
  EXPECT_EQ(form.Hex.Font.Height, -16);
  EXPECT_EQ(form.Hex.ColCount(), 51);
}

}  // namespace
