/*
 * Checks how the main form, built over a fake platform, a memory edit box and a headless hex host,
 * fills in the game folder and the program drive when FormCreate runs. FakePlatform answers
 * machine-string reads from a map keyed "key|value", or throws on every read when WrongType is
 * set, and records dialogs and termination. The form writes the folder it finds into the edit box
 * and sets ProgramDrive from the program's file name. GameFolder lives outside the form, so SetUp
 * clears it before each test.
 */
#include <gtest/gtest.h>

#include <map>

#include "app/folder_discovery.h"
#include "app/instalace.h"
#include "platform/headless/headless_host.h"
#include "expect_error.h"

namespace {

class FakePlatform final : public TAppPlatform {
 public:
  std::string Program = R"(D:\Tools\korvane-fix.exe)";
  // Keys join the key and value names with '|'; a pair not in the map reads as an empty string,
  // which the form takes as no entry.
  std::map<std::string, std::string> Strings;
  bool WrongType = false;
  std::string ProgramFileName() override { return Program; }
  std::string ReadMachineString(const std::string& key, const std::string& value) override {
    if (WrongType) throw Exception("Invalid data type for '" + value + "'");
    const auto found = Strings.find(key + "|" + value);
    return found == Strings.end() ? std::string() : found->second;
  }
  void MessageDlg(const std::string& text, TMsgDlgType type) override { Messages.emplace_back(text, type); }
  void Terminate() override { Terminated = true; }
  std::unique_ptr<TRunningProcess> StartProcess(const std::string&, const std::string&, int) override {
    return nullptr;
  }
  void SetScreenCursor(TCursor) override {}
  std::vector<std::pair<std::string, TMsgDlgType>> Messages;
  bool Terminated = false;
};

class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override { GameFolder.clear(); }
  FakePlatform platform;
  TMemoryTextControl edit{"Edit1"};
  THeadlessHost hexHost;
};

TEST_F(MainFormTest, FolderComesFromUninstallEntry) {
  platform.Strings[std::string(UninstallKey) + "|UninstallString"] =
      R"(C:\WINDOWS\remove.exe -f"E:\Hry\Korvane\setup.log")";
  TForm1 form(platform, edit, hexHost);
  form.FormCreate(&form);
  EXPECT_EQ(edit.Text(), R"(E:\Hry\Korvane\)");
  // ProgramDrive is the first character of the program path, 'D' for D:\Tools\korvane-fix.exe.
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
  // "Edit1" is the control's starting text; the throw ends FormCreate before anything is written
  // to the box.
  EXPECT_EQ(edit.Text(), "Edit1");
}

TEST_F(MainFormTest, NetworkPathGivesBackslashAsDrive) {
  platform.Program = R"(\\server\share\korvane-fix.exe)";
  TForm1 form(platform, edit, hexHost);
  form.FormCreate(&form);
  // A UNC path has no drive letter, so its first character, a backslash, is taken as it stands.
  EXPECT_EQ(ProgramDrive, '\\');
}

TEST_F(MainFormTest, HexEditorGetsItsStoredProperties) {
  TForm1 form(platform, edit, hexHost);
  EXPECT_FALSE(form.Hex.Visible);
  EXPECT_EQ(form.Hex.BytesPerColumn(), 2);
  EXPECT_EQ(form.Hex.Colors().ChangedBackground(), 0xA8FFFFu);
  EXPECT_EQ(form.Hex.Font.Name, "Courier");
  EXPECT_EQ(form.Hex.Font.Height, -16);
  EXPECT_EQ(form.Hex.ColCount(), 51);
}

}  // namespace
