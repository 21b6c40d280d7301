// Black-box tests of Find Previous, wrapping, number searches and Replace All
// in hexedit.exe: the real program driven by keys and its dialogs, judged by
// its status bar, its messages and the bytes it saves.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "hexedit_driver.h"
#include "program_under_test.h"

namespace {

constexpr wchar_t Title[] = L"Hex Editor";
constexpr wchar_t Caption[] = L"hexedit-find.bin - Hex Editor";
constexpr int StatusMessagePart = 0;
constexpr int StatusSelectionPart = 2;
constexpr int StatusModePart = 3;
constexpr int MessageTextId = 0xFFFF;
// The controls of the Find and Replace dialogs.
constexpr int InputId = 101;
constexpr int IgnoreCaseId = 104;
constexpr int IntegerKindId = 105;
constexpr int BitsId = 107;
constexpr int UnsignedId = 108;
constexpr int BigEndianId = 109;
constexpr int ReplaceWithId = 110;
constexpr int ReplaceId = 111;
constexpr int ReplaceAllId = 112;

// "fox" twice, once in capitals, around a big-endian 0x00012345.
const std::string FixtureText("The fox saw a Fox. \x00\x01\x23\x45 One more fox.", 37);

std::wstring Selected(int at, int count) {
  return L"Selected: " + OffsetWords(at) + L" - " + OffsetWords(at + count - 1) + L", " + std::to_wstring(count) +
         L" bytes";
}

class HexEditFind : public HexEditTest {
 protected:
  void SetUp() override {
    std::ofstream out(Document.c_str(), std::ios::binary | std::ios::trunc);
    out.write(FixtureText.data(), static_cast<std::streamsize>(FixtureText.size()));
  }
  void TearDown() override {
    HexEditTest::TearDown();
    for (const std::wstring& name : {Document, Document.substr(0, Document.size() - 4) + L".bak"})
      ::DeleteFileW(name.c_str());
  }

  void Start() { StartProgram(L"\"" + Document + L"\"", Caption); }

  // Waits for the selection and the message of the status bar.
  void ExpectFound(int at, int count, const std::wstring& note) {
    EXPECT_TRUE(Eventually([&] { return StatusText(statusBar, StatusSelectionPart) == Selected(at, count); }))
        << StatusText(statusBar, StatusSelectionPart);
    EXPECT_EQ(StatusText(statusBar, StatusMessagePart), note + L"Found at " + OffsetWords(at) + L".");
  }

  // Answers the message box in front, whose text must be text.
  void Acknowledge(const std::wstring& text) {
    HWND box = program->WaitForWindow(Title);
    ASSERT_NE(box, nullptr) << "no message box";
    EXPECT_EQ(WindowText(::GetDlgItem(box, MessageTextId)), text);
    ClickButton(::GetDlgItem(box, IDOK));
    EXPECT_TRUE(program->WaitUntilGone(box));
  }

  // Opens a dialog with Ctrl and its key and types what to find into it.
  HWND OpenDialog(WORD key, const wchar_t* caption, const wchar_t* what) {
    PressKeys({VK_CONTROL, key});
    HWND dialog = program->WaitForWindow(caption);
    if (dialog) ::SetDlgItemTextW(dialog, InputId, what);
    return dialog;
  }

  // Ctrl+S, and the saved file once it is as expected.
  bool SavedAs(const TBytes& expected) {
    Focus();
    PressKeys({VK_CONTROL, 'S'});
    return Eventually([&] { return ReadBytes(Document) == expected; });
  }

  const std::wstring Document = L"C:\\hexedit-find.bin";
};

TEST_F(HexEditFind, FindPreviousGoesBackAndBothDirectionsWrapAtTheEnds) {
  ASSERT_NO_FATAL_FAILURE(Start());
  const int first = static_cast<int>(FixtureText.find("fox"));
  const int capital = static_cast<int>(FixtureText.find("Fox"));
  const int last = static_cast<int>(FixtureText.rfind("fox"));
  HWND dialog = OpenDialog('F', L"Find", L"fox");
  ASSERT_NE(dialog, nullptr);
  ClickButton(::GetDlgItem(dialog, IgnoreCaseId));
  ClickButton(::GetDlgItem(dialog, IDOK));
  ExpectFound(first, 3, L"");
  Focus();
  // Before the first match Find Previous goes on from the end.
  PressKeys({VK_SHIFT, VK_F3});
  ExpectFound(last, 3, L"Passed the start of the file; continued from the end. ");
  PressKeys({VK_SHIFT, VK_F3});
  ExpectFound(capital, 3, L"");
  PressKeys({VK_F3});
  ExpectFound(last, 3, L"");
  PressKeys({VK_F3});
  ExpectFound(first, 3, L"Passed the end of the file; continued from the start. ");
}

TEST_F(HexEditFind, FindsAnIntegerInItsByteOrder) {
  ASSERT_NO_FATAL_FAILURE(Start());
  HWND dialog = OpenDialog('F', L"Find", L"0x12345");
  ASSERT_NE(dialog, nullptr);
  ClickButton(::GetDlgItem(dialog, IntegerKindId));
  ::SendMessageW(::GetDlgItem(dialog, BitsId), CB_SETCURSEL, 2, 0);  // 32 bits
  ClickButton(::GetDlgItem(dialog, UnsignedId));
  ClickButton(::GetDlgItem(dialog, BigEndianId));
  ClickButton(::GetDlgItem(dialog, IDOK));
  ExpectFound(static_cast<int>(FixtureText.find(std::string("\x00\x01\x23\x45", 4))), 4, L"");
}

TEST_F(HexEditFind, ReplaceAllReportsItsCountAndOneUndoTakesItAllBack) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // Saving forgets the undo steps: first Replace All and its Undo, then
  // Replace All again, each judged by what Ctrl+S writes.
  for (const bool undo : {true, false}) {
    Focus();
    HWND dialog = OpenDialog('H', L"Replace", L"fox");
    ASSERT_NE(dialog, nullptr);
    ::SetDlgItemTextW(dialog, ReplaceWithId, L"wolves");
    ClickButton(::GetDlgItem(dialog, ReplaceAllId));
    ASSERT_NO_FATAL_FAILURE(Acknowledge(L"Replaced 2 occurrences."));
    ClickButton(::GetDlgItem(dialog, IDCANCEL));
    ASSERT_TRUE(program->WaitUntilGone(dialog));
    ASSERT_NE(program->WaitForWindow(L"hexedit-find.bin* - Hex Editor"), nullptr) << "nothing changed";
    if (undo) {
      Focus();
      PressKeys({VK_CONTROL, 'Z'});
      EXPECT_TRUE(SavedAs(BytesOf(FixtureText))) << "one Undo takes every replacement back";
    } else {
      std::string replaced = FixtureText;
      for (std::size_t at = replaced.find("fox"); at != std::string::npos; at = replaced.find("fox", at))
        replaced.replace(at, 3, "wolves");
      EXPECT_TRUE(SavedAs(BytesOf(replaced)));
    }
  }
}

TEST_F(HexEditFind, ReplaceFindsAMatchThenReplacesItAndFindsTheNext) {
  ASSERT_NO_FATAL_FAILURE(Start());
  const int first = static_cast<int>(FixtureText.find("fox"));
  const int last = static_cast<int>(FixtureText.rfind("fox"));
  HWND dialog = OpenDialog('H', L"Replace", L"fox");
  ASSERT_NE(dialog, nullptr);
  ::SetDlgItemTextW(dialog, ReplaceWithId, L"lynx");
  // The first press only finds; the second replaces and finds the next,
  // which lies one byte further on for the longer replacement.
  ClickButton(::GetDlgItem(dialog, ReplaceId));
  EXPECT_TRUE(Eventually([&] { return StatusText(statusBar, StatusSelectionPart) == Selected(first, 3); }));
  ClickButton(::GetDlgItem(dialog, ReplaceId));
  EXPECT_TRUE(Eventually([&] { return StatusText(statusBar, StatusSelectionPart) == Selected(last + 1, 3); }))
      << StatusText(statusBar, StatusSelectionPart);
  ClickButton(::GetDlgItem(dialog, IDCANCEL));
  ASSERT_TRUE(program->WaitUntilGone(dialog));
  std::string replaced = FixtureText;
  replaced.replace(static_cast<std::size_t>(first), 3, "lynx");
  EXPECT_TRUE(SavedAs(BytesOf(replaced)));
}

// In insert mode a found match is selected whole, so the Replace button
// replaces it; and Replace All writes what a plain replacement writes.
TEST_F(HexEditFind, InInsertModeAFoundMatchIsSelectedWholeAndReplacesRight) {
  ASSERT_NO_FATAL_FAILURE(Start());
  PressKeys({VK_INSERT});
  ASSERT_TRUE(Eventually([&] { return StatusText(statusBar, StatusModePart) == L"Insert"; }));
  const int first = static_cast<int>(FixtureText.find("fox"));
  const int last = static_cast<int>(FixtureText.rfind("fox"));
  HWND dialog = OpenDialog('H', L"Replace", L"fox");
  ASSERT_NE(dialog, nullptr);
  ::SetDlgItemTextW(dialog, ReplaceWithId, L"cat");
  ClickButton(::GetDlgItem(dialog, ReplaceId));
  EXPECT_TRUE(Eventually([&] { return StatusText(statusBar, StatusSelectionPart) == Selected(first, 3); }))
      << StatusText(statusBar, StatusSelectionPart);
  ClickButton(::GetDlgItem(dialog, ReplaceId));
  EXPECT_TRUE(Eventually([&] { return StatusText(statusBar, StatusSelectionPart) == Selected(last, 3); }))
      << StatusText(statusBar, StatusSelectionPart);
  // Replace All takes the rest: the last "fox", and "Fox" only when case is ignored (it is not).
  ClickButton(::GetDlgItem(dialog, ReplaceAllId));
  ASSERT_NO_FATAL_FAILURE(Acknowledge(L"Replaced 1 occurrence."));
  ClickButton(::GetDlgItem(dialog, IDCANCEL));
  ASSERT_TRUE(program->WaitUntilGone(dialog));
  std::string replaced = FixtureText;
  replaced.replace(static_cast<std::size_t>(first), 3, "cat");
  replaced.replace(static_cast<std::size_t>(last), 3, "cat");
  EXPECT_TRUE(SavedAs(BytesOf(replaced)));
}

TEST_F(HexEditFind, InInsertModeReplaceAllOfAWholeDocumentLeavesNoStrayByte) {
  const std::string document = "aXa-aXa-aXa";
  {
    std::ofstream out(Document.c_str(), std::ios::binary | std::ios::trunc);
    out << document;
  }
  ASSERT_NO_FATAL_FAILURE(Start());
  PressKeys({VK_INSERT});
  ASSERT_TRUE(Eventually([&] { return StatusText(statusBar, StatusModePart) == L"Insert"; }));
  HWND dialog = OpenDialog('H', L"Replace", L"aXa");
  ASSERT_NE(dialog, nullptr);
  ::SetDlgItemTextW(dialog, ReplaceWithId, L"bYb");
  ClickButton(::GetDlgItem(dialog, ReplaceAllId));
  ASSERT_NO_FATAL_FAILURE(Acknowledge(L"Replaced 3 occurrences."));
  ClickButton(::GetDlgItem(dialog, IDCANCEL));
  ASSERT_TRUE(program->WaitUntilGone(dialog));
  EXPECT_TRUE(SavedAs(BytesOf("bYb-bYb-bYb")));
}

}  // namespace

int main(int argc, char** argv) { return RunProgramTests(argc, argv, "hexedit.exe"); }
