// korvane-fix.exe seen from outside: its main window, the folder it proposes
// for each kind of uninstall entry, and the error box for a bad entry.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "program_under_test.h"

namespace {

constexpr wchar_t MainCaption[] = L"Korvane DX8 fix";
constexpr wchar_t DefaultFolder[] = L"C:\\Program Files\\Brennwick\\Ashvale2";
// The text id of a message box; the program's own dialogs use it too.
constexpr int MessageTextId = 0xFFFF;

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { TUninstallEntry::Remove(); }

  // Closing the main window ends the program, and without an error.
  static void CloseAndExpectCleanExit(const TProgramUnderTest& program, HWND mainWindow) {
    ::PostMessageW(mainWindow, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(), 0u);
  }
};

struct TChildWindow {
  std::wstring Class;
  std::wstring Text;
  bool operator==(const TChildWindow&) const = default;
};

void PrintTo(const TChildWindow& child, std::ostream* out) {
  *out << "{" << ::testing::PrintToString(child.Class) << ", " << ::testing::PrintToString(child.Text) << "}";
}

TEST_F(MainWindowTest, ShowsTheStoredFormAndProposesTheDefaultFolderWithoutAnEntry) {
  TProgramUnderTest program(ProgramPath);
  HWND window = program.WaitForWindow(MainCaption);
  ASSERT_NE(window, nullptr) << "no main window";

  RECT bounds{};
  ::GetWindowRect(window, &bounds);
  EXPECT_EQ(bounds.left, 141);
  EXPECT_EQ(bounds.top, 216);
  EXPECT_EQ(bounds.right - bounds.left, 517);
  EXPECT_EQ(bounds.bottom - bounds.top, 177);

  // In tab order; the invisible hex editor has no window at all.
  std::vector<TChildWindow> children;
  for (HWND child : ChildWindows(window)) children.push_back({ClassName(child), WindowText(child)});
  const std::vector<TChildWindow> expected = {
      {L"Static",
       L"Tento update pot\u0159ebujete pouze v p\u0159\u00edpad\u011b, kdy\u017e v\u00e1m hra p\u00ed\u0161e "
       L"\"Sorry, DirectX 6 or later is required\""},
      {L"Static", L"Korvane DirectX 8.0 patch"},
      {L"Edit", DefaultFolder},
      {L"Button", L"Fix it"},
  };
  EXPECT_EQ(children, expected);

  CloseAndExpectCleanExit(program, window);
}

struct TUninstallCase {
  const char* Name;
  DWORD Type;
  const wchar_t* Value;
  const wchar_t* Folder;
};

constexpr TUninstallCase UninstallCases[] = {
    {"FolderOfTheLogAfterF", REG_SZ, LR"(C:\WINDOWS\remove.exe -f"C:\Hry\Korvane\setup.log")", LR"(C:\Hry\Korvane\)"},
    // Read and shown as UTF-16 all the way, so any code page keeps the letters.
    {"CzechFolderName", REG_EXPAND_SZ,
     L"C:\\WINDOWS\\remove.exe -f\"D:\\Hry\\P\u0159\u00edli\u0161 \u017elu\u0165ou\u010dk\u00fd\\setup.log\"",
     L"D:\\Hry\\P\u0159\u00edli\u0161 \u017elu\u0165ou\u010dk\u00fd\\"},
};

class FolderFromRegistryTest : public MainWindowTest, public ::testing::WithParamInterface<TUninstallCase> {};

TEST_P(FolderFromRegistryTest, EditBoxShowsTheFolderOfTheUninstallEntry) {
  const TUninstallCase& entry = GetParam();
  const std::wstring value = entry.Value;
  TUninstallEntry registered(entry.Type, value.c_str(), static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));

  TProgramUnderTest program(ProgramPath);
  HWND window = program.WaitForWindow(MainCaption);
  ASSERT_NE(window, nullptr) << "no main window";
  EXPECT_EQ(WindowText(ChildOfClass(window, L"Edit")), entry.Folder);
  CloseAndExpectCleanExit(program, window);
}

INSTANTIATE_TEST_SUITE_P(UninstallEntries, FolderFromRegistryTest, ::testing::ValuesIn(UninstallCases),
                         [](const auto& instance) { return std::string(instance.param.Name); });

TEST_F(MainWindowTest, ValueOfWrongTypeIsReportedAndTheEditBoxKeepsItsStoredText) {
  const DWORD number = 1;
  TUninstallEntry registered(REG_DWORD, &number, sizeof number);

  TProgramUnderTest program(ProgramPath);
  HWND errorBox = program.WaitForWindow(L"Korvane");
  ASSERT_NE(errorBox, nullptr) << "no error box";
  EXPECT_EQ(WindowText(::GetDlgItem(errorBox, MessageTextId)), L"Invalid data type for 'UninstallString'.");
  HWND ok = ::GetDlgItem(errorBox, IDOK);
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(WindowText(ok), L"OK");
  // The error came while the form was being created: it is not shown yet.
  HWND hidden = program.FindWindowNow(MainCaption);
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(::IsWindowVisible(hidden));

  ClickButton(ok);
  EXPECT_TRUE(program.WaitUntilGone(errorBox));
  // The program goes on: the form appears with its stored text.
  HWND window = program.WaitForWindow(MainCaption);
  ASSERT_NE(window, nullptr) << "no main window after the error";
  EXPECT_EQ(WindowText(ChildOfClass(window, L"Edit")), L"Edit1");
  CloseAndExpectCleanExit(program, window);
}

TEST_F(MainWindowTest, TheTaskbarButtonReadsTheApplicationTitleWhileTheCaptionKeepsTheFormsOwn) {
  TProgramUnderTest program(ProgramPath);
  HWND window = program.WaitForWindow(MainCaption);
  ASSERT_NE(window, nullptr) << "no main window";

  const std::vector<HWND> buttons = program.TaskbarWindows();
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(WindowText(buttons.front()), L"Korvane");
  EXPECT_EQ(WindowText(window), MainCaption);
  // Nothing of the window behind the button shows on the screen.
  RECT bounds{};
  ::GetWindowRect(buttons.front(), &bounds);
  EXPECT_TRUE(::IsRectEmpty(&bounds));

  // Minimized, the form hides and the button stays; restored from the
  // button, the form comes back.
  ::SendMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_FALSE(::IsWindowVisible(window));
  EXPECT_TRUE(::IsIconic(buttons.front()));
  EXPECT_EQ(program.TaskbarWindows(), buttons);
  ::SendMessageW(buttons.front(), WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_TRUE(::IsWindowVisible(window));
  EXPECT_FALSE(::IsIconic(window));

  CloseAndExpectCleanExit(program, window);
}

TEST_F(MainWindowTest, AfterAnErrorBoxTheKeyboardIsBackOnTheButtonThatShowedIt) {
  TProgramUnderTest program(ProgramPath);
  HWND window = program.WaitForWindow(MainCaption);
  ASSERT_NE(window, nullptr) << "no main window";
  ::SetForegroundWindow(window);
  HWND edit = ChildOfClass(window, L"Edit");
  HWND button = ChildOfClass(window, L"Button");
  ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"C:\\no such game\\"));

  // Clicked, the button takes the focus, then reports a folder that is not the game's.
  ::PostMessageW(button, BM_CLICK, 0, 0);
  HWND errorBox = program.WaitForWindow(L"Error");
  ASSERT_NE(errorBox, nullptr) << "no error box";
  ClickButton(::GetDlgItem(errorBox, IDOK));
  ASSERT_TRUE(program.WaitUntilGone(errorBox));

  EXPECT_EQ(FocusedWindow(window), button);
  CloseAndExpectCleanExit(program, window);
}

}  // namespace

int main(int argc, char** argv) { return RunProgramTests(argc, argv, "korvane-fix.exe"); }
