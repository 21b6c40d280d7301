// Black-box tests of selecting in hexedit.exe: Shift+click, Ctrl+Shift+End
// and Home, Select Block, Fill Selection and Insert Bytes, judged by the
// status bar and by the bytes the program saves.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <memory>
#include <string>

#include "hexedit_driver.h"
#include "program_under_test.h"

namespace {

// The status bar's parts by index: part 1 shows the caret's offset and part 2 the selection, as
// Status and StatusBecomes read them.
constexpr int StatusCaretPart = 1;
constexpr int StatusSelectionPart = 2;
// The control that holds the text of the program's message boxes.
constexpr int MessageTextId = 0xFFFF;
// The lines and choices of the program's form dialogs.
constexpr int FirstLineId = 201;
constexpr int SecondLineId = 202;
// The second choice of a form: Select Block's "by end" and Fill Selection's "text", as the calls
// below use it.
constexpr int SecondChoiceId = 302;
// The fixture holds each byte value 0 to 255 once, so the byte at any offset equals that offset.
constexpr int DocumentSize = 256;

class HexEditSelection : public HexEditTest {
 protected:
  void SetUp() override {
    for (int i = 0; i < DocumentSize; ++i) fixture.push_back(static_cast<std::uint8_t>(i));
    WriteBytes(Document, fixture);
    // The path is quoted so the program takes it whole as one argument.
    ASSERT_NO_FATAL_FAILURE(StartProgram(L"\"" + Document + L"\"", Caption));
    // The control's own window, the one the clicks below go to.
    editor = ChildOfClass(frame, L"KorvaneControl");
    ASSERT_NE(editor, nullptr);
  }
  void TearDown() override {
    HexEditTest::TearDown();
    // The backup's name swaps the four-character extension: C:\hexedit-selection.bin gives
    // C:\hexedit-selection.bak.
    for (const std::wstring& name : {Document, Document.substr(0, Document.size() - 4) + L".bak"})
      ::DeleteFileW(name.c_str());
  }

  // Both ends are inclusive: Selected(0x10, 0x17) counts 0x17 - 0x10 + 1 = 8 and reads "8 bytes";
  // a single byte reads "1 byte".
  static std::wstring Selected(int first, int last) {
    const int count = last - first + 1;
    return L"Selected: " + OffsetWords(first) + L" - " + OffsetWords(last) + L", " + std::to_wstring(count) +
           (count == 1 ? L" byte" : L" bytes");
  }
  // The caret's offset as the status bar shows it; -1 when unreadable.
  int CaretOffset() {
    // The offset is the number right after the first '(', which stoi reads up to the first
    // non-digit.
    const std::wstring text = Status(StatusCaretPart);
    const std::size_t open = text.find(L'(');
    return open == std::wstring::npos ? -1 : std::stoi(text.substr(open + 1));
  }

  // Types the offset in decimal: GoTo(0x30) types "48".
  void GoTo(int offset) { GoTo(std::to_wstring(offset), offset); }
  // Types text into Go To; the caret must land on offset.
  void GoTo(const std::wstring& text, int offset) {
    const HWND dialog = TypeIntoGoTo(*program, text);
    ASSERT_NE(dialog, nullptr);
    // The dialog must close and the status must show the new offset before Focus hands the
    // keyboard back for the next keys.
    ASSERT_TRUE(program->WaitUntilGone(dialog));
    ASSERT_TRUE(StatusBecomes(StatusCaretPart, L"Offset: " + OffsetWords(offset)));
    Focus();
  }

  // Fills a form dialog of the program and presses its default button.
  HWND Form(const wchar_t* title, const std::wstring& first, const std::wstring& second, bool secondChoice) {
    const HWND dialog = program->WaitForWindow(title);
    // No dialog in time gives nullptr, which the callers assert on.
    if (!dialog) return nullptr;
    ::SetDlgItemTextW(dialog, FirstLineId, first.c_str());
    // An empty second text leaves that line as the dialog filled it.
    if (!second.empty()) ::SetDlgItemTextW(dialog, SecondLineId, second.c_str());
    // The choice is set before OK, so the dialog reads it when it acts.
    if (secondChoice) ClickButton(::GetDlgItem(dialog, SecondChoiceId));
    ClickButton(::GetDlgItem(dialog, IDOK));
    return dialog;
  }

  void SelectBlock(const std::wstring& start, const std::wstring& lengthOrEnd, bool byEnd = false) {
    // Ctrl+B opens Select Block.
    PressKeys({VK_CONTROL, 'B'});
    const HWND dialog = Form(L"Select Block", start, lengthOrEnd, byEnd);
    ASSERT_NE(dialog, nullptr) << "no Select Block dialog";
    ASSERT_TRUE(program->WaitUntilGone(dialog));
    Focus();
  }

  // An item of the Edit menu by its underlined letter, as the keyboard chooses it.
  void EditMenu(WORD letter) {
    // Alt+E opens the Edit menu, and the letter picks the item: 'I' is Fill Selection and 'Y' is
    // Insert Bytes below.
    PressKeys({VK_MENU, 'E'});
    PressKeys({letter});
  }

  bool SavedAs(const TBytes& expected) {
    Focus();
    PressKeys({VK_CONTROL, 'S'});
    // The save may land later, so the file is polled until it matches.
    return Eventually([&] { return ReadBytes(Document) == expected; });
  }

  const std::wstring Document = L"C:\\hexedit-selection.bin";
  const std::wstring Caption = L"hexedit-selection.bin - Hex Editor";
  TBytes fixture;
  HWND editor = nullptr;
};

TEST_F(HexEditSelection, ShiftClickSelectsFromTheCaretToTheClickedByteInBothDirections) {
  // A plain click tells which byte lies under the point.
  RECT client{};
  ::GetClientRect(editor, &client);
  // The byte under this point is not worked out but read back from the status bar after a plain
  // click.
  const POINT point{client.right / 4, client.bottom / 3};
  ClickAt(editor, point);
  // A click past 0x20 and, below, under 0xF0 lets the two Shift+clicks, from 8 and from 0xF0,
  // select toward it in opposite directions.
  ASSERT_TRUE(Eventually([&] { return CaretOffset() > 0x20; })) << "the click landed on " << CaretOffset();
  const int clicked = CaretOffset();
  ASSERT_LT(clicked, 0xF0);
  EXPECT_TRUE(StatusBecomes(StatusSelectionPart, L"No selection"));

  ASSERT_NO_FATAL_FAILURE(GoTo(8));
  ClickAt(editor, point, {VK_SHIFT});
  // The range runs from the caret at 8 to the clicked byte, and the caret moves onto that byte.
  EXPECT_TRUE(StatusBecomes(StatusSelectionPart, Selected(8, clicked))) << Status(StatusSelectionPart);
  EXPECT_EQ(CaretOffset(), clicked);

  ASSERT_NO_FATAL_FAILURE(GoTo(0xF0));
  // Go To leaves no selection, so the next range starts fresh.
  EXPECT_TRUE(StatusBecomes(StatusSelectionPart, L"No selection"));
  ClickAt(editor, point, {VK_SHIFT});
  // Selecting backward from 0xF0 still reports the lower end first.
  EXPECT_TRUE(StatusBecomes(StatusSelectionPart, Selected(clicked, 0xF0))) << Status(StatusSelectionPart);
}

TEST_F(HexEditSelection, CtrlShiftEndAndHomeSelectToTheEndsOfTheData) {
  ASSERT_NO_FATAL_FAILURE(GoTo(0x30));
  PressKeys({VK_CONTROL, VK_SHIFT, VK_END});
  // The range ends at DocumentSize - 1 = 255, the last byte, inclusive.
  EXPECT_TRUE(StatusBecomes(StatusSelectionPart, Selected(0x30, DocumentSize - 1))) << Status(StatusSelectionPart);
  ASSERT_NO_FATAL_FAILURE(GoTo(0x30));
  PressKeys({VK_CONTROL, VK_SHIFT, VK_HOME});
  EXPECT_TRUE(StatusBecomes(StatusSelectionPart, Selected(0, 0x30))) << Status(StatusSelectionPart);
}

TEST_F(HexEditSelection, GoToStepsFromTheCaretAndCountsBackFromTheEnd) {
  ASSERT_NO_FATAL_FAILURE(GoTo(0x30));
  // The offsets are relative: "+0x10" from 0x30 lands on 0x40, and "-2" from 0x40 lands on 0x3E;
  // "end" counts back from the size, so "END-$10" is 256 - 16 = 240.
  ASSERT_NO_FATAL_FAILURE(GoTo(L"+0x10", 0x40));
  ASSERT_NO_FATAL_FAILURE(GoTo(L"-2", 0x3E));
  ASSERT_NO_FATAL_FAILURE(GoTo(L"end-1", DocumentSize - 1));
  ASSERT_NO_FATAL_FAILURE(GoTo(L"END-$10", DocumentSize - 0x10));
}

TEST_F(HexEditSelection, CtrlShiftSOpensSaveAs) {
  PressKeys({VK_CONTROL, VK_SHIFT, 'S'});
  const HWND dialog = program->WaitForWindow(L"Save As");
  ASSERT_NE(dialog, nullptr) << "Ctrl+Shift+S opened no Save As dialog";
  ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(program->WaitUntilGone(dialog));
  // A cancelled dialog writes nothing.
  EXPECT_EQ(ReadBytes(Document), fixture) << "a cancelled Save As leaves the file as it was";
}

TEST_F(HexEditSelection, SelectBlockTakesALengthOrAnEndAndRefusesABlockPastTheEnd) {
  // Eight bytes from 0x10 end at 0x17; below, an end of 0x2F selects 0x20 through 0x2F, 16 bytes.
  ASSERT_NO_FATAL_FAILURE(SelectBlock(L"0x10", L"8"));
  EXPECT_TRUE(StatusBecomes(StatusSelectionPart, Selected(0x10, 0x17))) << Status(StatusSelectionPart);
  ASSERT_NO_FATAL_FAILURE(SelectBlock(L"$20", L"0x2F", /*byEnd=*/true));
  EXPECT_TRUE(StatusBecomes(StatusSelectionPart, Selected(0x20, 0x2F))) << Status(StatusSelectionPart);

  PressKeys({VK_CONTROL, 'B'});
  // 0xF0 + 0x20 = 0x110 runs past the 256 bytes.
  const HWND dialog = Form(L"Select Block", L"0xF0", L"0x20", false);
  ASSERT_NE(dialog, nullptr);
  // The refusal comes in a box captioned with the program's title.
  const HWND box = program->WaitForWindow(L"Hex Editor");
  ASSERT_NE(box, nullptr) << "no message for a block past the end";
  const std::wstring text = WindowText(::GetDlgItem(box, MessageTextId));
  EXPECT_NE(text.find(L"runs past the end of the document"), std::wstring::npos)
      << std::string(text.begin(), text.end());
  ClickButton(::GetDlgItem(box, IDOK));
  ASSERT_TRUE(program->WaitUntilGone(box));
  // Select Block stays open after the refusal and must be cancelled.
  ClickButton(::GetDlgItem(dialog, IDCANCEL));
  ASSERT_TRUE(program->WaitUntilGone(dialog));
  EXPECT_EQ(Status(StatusSelectionPart), Selected(0x20, 0x2F)) << "the selection stays";
}

TEST_F(HexEditSelection, FillWritesThePatternOverTheSelectionAsOneUndoStep) {
  ASSERT_NO_FATAL_FAILURE(SelectBlock(L"0x10", L"7"));
  EditMenu('I');
  const HWND hex = Form(L"Fill Selection", L"DE AD", L"", false);
  ASSERT_NE(hex, nullptr) << "no Fill dialog";
  ASSERT_TRUE(program->WaitUntilGone(hex));
  ASSERT_NO_FATAL_FAILURE(SelectBlock(L"0x40", L"5"));
  EditMenu('I');
  const HWND text = Form(L"Fill Selection", L"ab", L"", /*text=*/true);
  ASSERT_NE(text, nullptr) << "no Fill dialog";
  ASSERT_TRUE(program->WaitUntilGone(text));

  TBytes expected = fixture;
  // Seven bytes of the pattern DE AD end halfway through it, at DE.
  const std::uint8_t deadBytes[] = {0xDE, 0xAD, 0xDE, 0xAD, 0xDE, 0xAD, 0xDE};
  std::copy(std::begin(deadBytes), std::end(deadBytes), expected.begin() + 0x10);
  const TBytes firstFillOnly = expected;
  // "ab" over five bytes gives "ababa".
  const std::string letters = "ababa";
  std::copy(letters.begin(), letters.end(), expected.begin() + 0x40);
  // One undo takes the whole of the second fill back (saving forgets the steps).
  Focus();
  // One Ctrl+Z takes back the second fill whole, leaving the first; that fill is then done again,
  // since the save clears the undo steps.
  PressKeys({VK_CONTROL, 'Z'});
  EXPECT_TRUE(SavedAs(firstFillOnly));
  ASSERT_NO_FATAL_FAILURE(SelectBlock(L"0x40", L"5"));
  EditMenu('I');
  const HWND again = Form(L"Fill Selection", L"ab", L"", /*text=*/true);
  ASSERT_NE(again, nullptr) << "no Fill dialog";
  ASSERT_TRUE(program->WaitUntilGone(again));
  EXPECT_TRUE(SavedAs(expected));
}

TEST_F(HexEditSelection, InsertBytesPutsTheRepeatedPatternBeforeTheCaret) {
  ASSERT_NO_FATAL_FAILURE(GoTo(0x20));
  EditMenu('Y');
  const HWND dialog = Form(L"Insert Bytes", L"5", L"7F 80", false);
  ASSERT_NE(dialog, nullptr) << "no Insert Bytes dialog";
  ASSERT_TRUE(program->WaitUntilGone(dialog));
  EXPECT_TRUE(StatusBecomes(StatusSelectionPart, Selected(0x20, 0x24))) << Status(StatusSelectionPart);

  TBytes expected = fixture;
  const std::uint8_t inserted[] = {0x7F, 0x80, 0x7F, 0x80, 0x7F};
  // Five bytes of 7F 80 go in at 0x20, so the old byte at 0x20 moves to 0x25 and the selection
  // covers the new 0x20 to 0x24.
  expected.insert(expected.begin() + 0x20, std::begin(inserted), std::end(inserted));
  EXPECT_TRUE(SavedAs(expected));
}

}  // namespace

// The tests run against hexedit.exe.
int main(int argc, char** argv) { return RunProgramTests(argc, argv, "hexedit.exe"); }
