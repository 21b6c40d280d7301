// Black-box tests of the Bookmarks menu and Find All in hexedit.exe: the
// real program driven by its menus, keys and dialogs, judged by the lists it
// shows (read back row by row), its status bar and what it selects.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "hexedit_driver.h"
#include "program_under_test.h"

namespace {

constexpr int StatusMessagePart = 0;
constexpr int StatusCaretPart = 1;
constexpr int StatusSelectionPart = 2;
// The program's dialogs: the first field, the list dialog's heading, and
// the Find dialog's choice of searching the selection only.
constexpr int InputId = 101;
constexpr int HeadingId = 150;
constexpr int InSelectionId = 114;
constexpr int DocumentSize = 256;
// "fox" at these offsets of a document of dots, and "fo" at its very end.
constexpr int Foxes[] = {0x10, 0x33, 0x90};

class HexEditBookmarks : public HexEditTest {
 protected:
  void SetUp() override {
    TBytes bytes(DocumentSize, '.');
    for (const int at : Foxes) std::copy_n("fox", 3, bytes.begin() + at);
    std::copy_n("fo", 2, bytes.end() - 2);
    WriteBytes(Document, bytes);
    StartProgram(L"\"" + Document + L"\"", Caption);
  }
  void TearDown() override {
    HexEditTest::TearDown();
    ::DeleteFileW(Document.c_str());
  }

  void GoTo(int offset) {
    const HWND dialog = TypeIntoGoTo(*program, std::to_wstring(offset));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(program->WaitUntilGone(dialog));
    ASSERT_TRUE(StatusBecomes(StatusCaretPart, L"Offset: " + OffsetWords(offset)));
    Focus();
  }

  // Alt and the menu's mnemonic, then the items' letters in turn, as the keyboard chooses them.
  void Menu(std::initializer_list<WORD> letters) {
    Focus();
    PressKeys({VK_MENU, 'B'});
    for (const WORD letter : letters) PressKeys({letter});
  }

  // The rows of a list dialog's list, read from the program's list box.
  static std::vector<std::wstring> Rows(HWND dialog) {
    const HWND list = ::GetDlgItem(dialog, InputId);
    std::vector<std::wstring> rows;
    const LRESULT count = ::SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT row = 0; row < count; ++row) {
      std::wstring text(static_cast<std::size_t>(::SendMessageW(list, LB_GETTEXTLEN, row, 0)) + 1, L'\0');
      text.resize(
          static_cast<std::size_t>(::SendMessageW(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()))));
      rows.push_back(text);
    }
    return rows;
  }
  // Chooses a row of a list dialog and presses its default button.
  void Choose(HWND dialog, int row) {
    ::SendMessageW(::GetDlgItem(dialog, InputId), LB_SETCURSEL, row, 0);
    ClickButton(::GetDlgItem(dialog, IDOK));
    EXPECT_TRUE(program->WaitUntilGone(dialog));
  }

  static std::wstring Selected(int first, int last) {
    return L"Selected: " + OffsetWords(first) + L" - " + OffsetWords(last) + L", " + std::to_wstring(last - first + 1) +
           L" bytes";
  }

  // Find All for text, only in the selection when asked; the list it shows.
  HWND FindAll(const wchar_t* text, bool inSelection) {
    Focus();
    PressKeys({VK_CONTROL, VK_SHIFT, 'F'});
    const HWND ask = program->WaitForWindow(L"Find All");
    if (!ask) return nullptr;
    ::SetDlgItemTextW(ask, InputId, text);
    const bool checked = ::IsDlgButtonChecked(ask, InSelectionId) == BST_CHECKED;
    if (checked != inSelection) ClickButton(::GetDlgItem(ask, InSelectionId));
    ClickButton(::GetDlgItem(ask, IDOK));
    if (!program->WaitUntilGone(ask)) return nullptr;
    return program->WaitForWindow(L"Find All");
  }

  const std::wstring Document = L"C:\\hexedit-bookmarks.bin";
  const std::wstring Caption = L"hexedit-bookmarks.bin - Hex Editor";
};

TEST_F(HexEditBookmarks, TheMenuSetsGoesToListsAndClearsTheBookmarksTheKeysSetToo) {
  // Lines of 16 bytes: a bookmark holds the line, and leads to its first byte.
  ASSERT_NO_FATAL_FAILURE(GoTo(0x45));
  Menu({'S', '3'});
  EXPECT_TRUE(StatusBecomes(StatusMessagePart, L"Bookmark 3 set at " + OffsetWords(0x40) + L"."))
      << Status(StatusMessagePart);
  ASSERT_NO_FATAL_FAILURE(GoTo(0xC8));
  PressKeys({VK_CONTROL, VK_SHIFT, '7'});
  Menu({'G', '3'});
  EXPECT_TRUE(StatusBecomes(StatusCaretPart, L"Offset: " + OffsetWords(0x40))) << Status(StatusCaretPart);
  EXPECT_EQ(Status(StatusMessagePart), L"Bookmark 3 at " + OffsetWords(0x40) + L".");

  Menu({'L'});
  HWND list = program->WaitForWindow(L"Bookmarks");
  ASSERT_NE(list, nullptr) << "no list of bookmarks";
  EXPECT_EQ(WindowText(::GetDlgItem(list, HeadingId)), L"2 bookmarks are set. Ctrl+0 to 9 goes to one.");
  const std::vector<std::wstring> rows = Rows(list);
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[0], L"0\tnot set");
  EXPECT_EQ(rows[3], L"3\t" + OffsetWords(0x40));
  EXPECT_EQ(rows[7], L"7\t" + OffsetWords(0xC0)) << "set by Ctrl+Shift+7";
  Choose(list, 7);
  EXPECT_TRUE(StatusBecomes(StatusCaretPart, L"Offset: " + OffsetWords(0xC0))) << Status(StatusCaretPart);

  Menu({'C', '7'});
  EXPECT_TRUE(StatusBecomes(StatusMessagePart, L"Bookmark 7 cleared.")) << Status(StatusMessagePart);
  Menu({'A'});
  EXPECT_TRUE(StatusBecomes(StatusMessagePart, L"All bookmarks cleared.")) << Status(StatusMessagePart);
  Menu({'L'});
  list = program->WaitForWindow(L"Bookmarks");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(Rows(list)[3], L"3\tnot set");
  ClickButton(::GetDlgItem(list, IDCANCEL));
  EXPECT_TRUE(program->WaitUntilGone(list));
}

TEST_F(HexEditBookmarks, FindAllListsEveryMatchAndChoosingOneSelectsIt) {
  HWND list = FindAll(L"fox", false);
  ASSERT_NE(list, nullptr) << "no list of matches";
  EXPECT_EQ(WindowText(::GetDlgItem(list, HeadingId)), L"Found 3 occurrences of \"fox\".");
  EXPECT_EQ(Rows(list),
            (std::vector<std::wstring>{OffsetWords(Foxes[0]), OffsetWords(Foxes[1]), OffsetWords(Foxes[2])}));
  Choose(list, 1);
  EXPECT_TRUE(StatusBecomes(StatusSelectionPart, Selected(Foxes[1], Foxes[1] + 2))) << Status(StatusSelectionPart);
  EXPECT_EQ(Status(StatusMessagePart), L"Match 2 of 3, at " + OffsetWords(Foxes[1]) + L".");

  // Within 0x30 .. 0x91 the match at 0x90 runs past the end: only one counts.
  Focus();
  PressKeys({VK_CONTROL, 'B'});
  const HWND block = program->WaitForWindow(L"Select Block");
  ASSERT_NE(block, nullptr);
  ::SetDlgItemTextW(block, 201, L"0x30");
  ::SetDlgItemTextW(block, 202, L"0x62");
  ClickButton(::GetDlgItem(block, IDOK));
  ASSERT_TRUE(program->WaitUntilGone(block));
  ASSERT_TRUE(StatusBecomes(StatusSelectionPart, Selected(0x30, 0x91))) << Status(StatusSelectionPart);
  list = FindAll(L"fox", true);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(WindowText(::GetDlgItem(list, HeadingId)), L"Found 1 occurrence of \"fox\" in the selection.");
  EXPECT_EQ(Rows(list), std::vector<std::wstring>{OffsetWords(Foxes[1])});
  ClickButton(::GetDlgItem(list, IDCANCEL));
  EXPECT_TRUE(program->WaitUntilGone(list));
  EXPECT_EQ(Status(StatusSelectionPart), Selected(0x30, 0x91)) << "a cancelled list selects nothing new";
}

}  // namespace

int main(int argc, char** argv) { return RunProgramTests(argc, argv, "hexedit.exe"); }
