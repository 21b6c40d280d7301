// "Fix it" end to end: korvane-fix.exe, started from a drive whose
// Updates\Korvane folder holds a stand-in update program, patches a game
// folder while the test reads and dismisses every dialog as a user would.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "program_under_test.h"

namespace {

constexpr wchar_t MainCaption[] = L"Korvane DX8 fix";
constexpr int MessageTextId = 0xFFFF;
constexpr wchar_t FinalNotice[] =
    L"Toto je neofici\u00e1ln\u00ed update -  pokud chcete po jeho instalaci nainstalovavat ofici\u00e1ln\u00ed "
    L"patch, mus\u00edte hru nejprve ODINSTALOVAT a pot\u00e9 znovu nainstalovat.";

using TBytes = std::string;

TBytes WithPatternAt(std::size_t size, std::initializer_list<std::size_t> positions) {
  TBytes bytes(size, 'x');
  for (std::size_t position : positions) bytes.replace(position, 4, "4.07");
  return bytes;
}

void WriteBytes(const std::wstring& name, const TBytes& bytes) {
  std::ofstream(name.c_str(), std::ios::binary | std::ios::trunc) << bytes;
}

TBytes ReadBytes(const std::wstring& name) {
  std::ifstream in(name.c_str(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Exists(const std::wstring& name) { return ::GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES; }

struct TDialog {
  std::wstring Caption;
  std::wstring Text;
  bool operator==(const TDialog&) const = default;
};

void PrintTo(const TDialog& dialog, std::ostream* out) {
  *out << ::testing::PrintToString(dialog.Caption) << ": " << ::testing::PrintToString(dialog.Text);
}

class PatchRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::wstring base = L"C:\\korvane-e2e";
    ::CreateDirectoryW(base.c_str(), nullptr);
    // Each run gets its own folder under the base, named by the tick count. The trailing backslash
    // lets every file name be appended straight to game, as in game + L"Korvane.exe".
    game = base + L"\\" + std::to_wstring(::GetTickCount()) + L"\\";
    ::CreateDirectoryW(game.c_str(), nullptr);
    // The child process inherits these variables because the program is started with the test's
    // own environment.
    record = game + L"update-record.txt";
    // The update program inherits these and reports through them.
    ::SetEnvironmentVariableW(L"KORVANE_UPDATE_RECORD", record.c_str());
    ::SetEnvironmentVariableW(L"KORVANE_UPDATE_WATCH", (game + L"D3D.EXE").c_str());
  }

  // Types the folder, presses "Fix it" and reads and dismisses each dialog
  // until the program ends or a dialog leaves the window open.
  std::vector<TDialog> PressFixIt(TProgramUnderTest& program, HWND window) {
    ::SendMessageW(ChildOfClass(window, L"Edit"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(game.c_str()));
    ClickButton(ChildOfClass(window, L"Button"));
    std::vector<TDialog> dialogs;
    // Each round polls every 100 ms, for up to WindowTimeout, for a visible Information or Error
    // window. If both are up, the Error window is the one taken. When no dialog appears in time,
    // the dialogs seen so far are returned.
    for (;;) {
      HWND dialog = nullptr;
      const auto deadline = std::chrono::steady_clock::now() + WindowTimeout;
      while (!dialog && std::chrono::steady_clock::now() < deadline) {
        for (const wchar_t* caption : {L"Information", L"Error"})
          if (HWND found = program.FindWindowNow(caption); found && ::IsWindowVisible(found)) dialog = found;
        if (!dialog) std::this_thread::sleep_for(100ms);
      }
      if (!dialog) return dialogs;
      // The caption is the window's own text, and the message is the text of its MessageTextId
      // control.
      dialogs.push_back({WindowText(dialog), WindowText(::GetDlgItem(dialog, MessageTextId))});
      ClickButton(::GetDlgItem(dialog, IDOK));
      program.WaitUntilGone(dialog);
      // Neither the refusal nor the final notice is followed by another dialog. Returning here
      // avoids waiting out the whole WindowTimeout for one.
      if (dialogs.back().Caption == L"Error" && dialogs.back().Text == L"Toto nen\u00ed hern\u00ed adres\u00e1\u0159")
        return dialogs;
      if (dialogs.back().Text == FinalNotice) return dialogs;
    }
  }

  std::wstring game;
  std::wstring record;
};

TEST_F(PatchRunTest, OldGameIsUpdatedFirstThenEveryRendererIsPatched) {
  // A Korvane.exe of 95232 bytes is expected to make the program run the update. One of 95233
  // bytes, as in the next test, is not.
  WriteBytes(game + L"Korvane.exe", TBytes(95232, '\0'));
  // The file is 3000 'x' bytes with "4.07" at offsets 1..4 and 2000..2003.
  WriteBytes(game + L"D3D.EXE", WithPatternAt(3000, {1, 2000}));
  // The 2,000,010-byte file has "4.07" at 1999997..2000000, so the pattern's last byte sits at
  // offset 2,000,000.
  WriteBytes(game + L"3Dfx.EXE", WithPatternAt(2000010, {1999997}));
  ::SetFileAttributesW((game + L"3Dfx.EXE").c_str(), FILE_ATTRIBUTE_READONLY);
  // An Information dialog naming this file is expected, and its bytes must stay as written.
  WriteBytes(game + L"software.exe", WithPatternAt(100, {0}));

  TProgramUnderTest program(ProgramPath);
  HWND window = program.WaitForWindow(MainCaption);
  ASSERT_NE(window, nullptr) << "no main window";
  const std::vector<TDialog> dialogs = PressFixIt(program, window);

  const std::vector<TDialog> expected = {
      {L"Information", L"Soubor " + game + L"software.exe je ji\u017e upraven."},
      {L"Information", FinalNotice},
  };
  EXPECT_EQ(dialogs, expected);
  EXPECT_EQ(program.WaitForExit(), 0u) << "the program ends after the final notice";

  TBytes d3d = WithPatternAt(3000, {1, 2000});
  // Only the pattern's fourth byte, at offset 1 + 3 = 4, becomes '8'. The copy at 2000 keeps
  // "4.07".
  d3d[4] = '8';
  EXPECT_EQ(ReadBytes(game + L"D3D.EXE"), d3d) << "only the first occurrence changes";
  TBytes voodoo = WithPatternAt(2000010, {1999997});
  // 1999997 + 3 = 2000000 is the one byte that changes.
  voodoo[2000000] = '8';
  EXPECT_TRUE(ReadBytes(game + L"3Dfx.EXE") == voodoo) << "read-only renderer ending at 2,000,000 is patched";
  EXPECT_EQ(ReadBytes(game + L"software.exe"), WithPatternAt(100, {0}));
  // The read-only attribute set before the run must be gone afterwards.
  EXPECT_EQ(::GetFileAttributesW((game + L"3Dfx.EXE").c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
  for (const wchar_t* backup : {L"D3D.bak", L"3Dfx.bak", L"software.bak"}) EXPECT_FALSE(Exists(game + backup));
  // The update program appends one line per run to the record file, so exactly this one line means
  // it ran once.
  EXPECT_EQ(ReadBytes(record), "ran before-patch\n") << "the update runs once, before any patching";
}

TEST_F(PatchRunTest, CurrentGameIsPatchedWithoutTheUpdate) {
  WriteBytes(game + L"Korvane.exe", TBytes(95233, '\0'));
  WriteBytes(game + L"D3D.EXE", WithPatternAt(50, {10}));

  TProgramUnderTest program(ProgramPath);
  HWND window = program.WaitForWindow(MainCaption);
  ASSERT_NE(window, nullptr) << "no main window";
  EXPECT_EQ(PressFixIt(program, window), (std::vector<TDialog>{{L"Information", FinalNotice}}));
  EXPECT_EQ(program.WaitForExit(), 0u);
  // The pattern at 10..13 gets its fourth byte, index 13, changed to '8'.
  EXPECT_EQ(ReadBytes(game + L"D3D.EXE")[13], '8');
  // The update program creates the record file only when it runs, so the file must not exist.
  EXPECT_FALSE(Exists(record)) << "the update ran for a current game";
}

TEST_F(PatchRunTest, FolderWithoutTheGameIsRefusedAndTheWindowStays) {
  // With no Korvane.exe, the folder is refused.
  WriteBytes(game + L"D3D.EXE", WithPatternAt(50, {10}));

  TProgramUnderTest program(ProgramPath);
  HWND window = program.WaitForWindow(MainCaption);
  ASSERT_NE(window, nullptr) << "no main window";
  EXPECT_EQ(PressFixIt(program, window),
            (std::vector<TDialog>{{L"Error", L"Toto nen\u00ed hern\u00ed adres\u00e1\u0159"}}));
  EXPECT_TRUE(::IsWindowVisible(window));
  // D3D.EXE is left byte for byte as written.
  EXPECT_EQ(ReadBytes(game + L"D3D.EXE"), WithPatternAt(50, {10}));
  ::PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.WaitForExit(), 0u);
}

}  // namespace

int main(int argc, char** argv) {
  // The text is printed in the usage line when the program path is missing.
  return RunProgramTests(argc, argv, "korvane-fix.exe (on the drive that holds Updates\\Korvane)");
}
