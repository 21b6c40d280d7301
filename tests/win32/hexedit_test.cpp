// Black-box tests of hexedit.exe: the real program started on a file, driven
// by keys as a user drives it, read back through its caption, status bar,
// data inspector and dialogs, and judged by the bytes of the file it saves.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "hexedit_driver.h"
#include "program_under_test.h"

namespace {

constexpr wchar_t Title[] = L"Hex Editor";
constexpr int StatusCaretPart = 1;
constexpr int StatusSelectionPart = 2;
constexpr int MessageTextId = 0xFFFF;  // the text of the program's message boxes
constexpr int InputId = 101;           // the text field of the Find and Replace dialogs
constexpr int HexKindId = 103;         // Find: the "Hex bytes" choice

// Counting bytes, a sentence twice, a marker word, counting bytes again.
TBytes FixtureBytes() {
  TBytes bytes;
  for (int i = 0; i < 64; ++i) bytes.push_back(static_cast<std::uint8_t>(i));
  for (const char c : std::string("The quick brown fox. The QUICK brown fox."))
    bytes.push_back(static_cast<std::uint8_t>(c));
  for (const int b : {0xDE, 0xAD, 0xBE, 0xEF}) bytes.push_back(static_cast<std::uint8_t>(b));
  for (int i = 0; i < 100; ++i) bytes.push_back(static_cast<std::uint8_t>(200 - i));
  return bytes;
}

// Where a run of bytes first occurs at or after from; -1 when it does not.
int Occurrence(const TBytes& bytes, const std::string& what, int from) {
  const auto found = std::search(bytes.begin() + from, bytes.end(), what.begin(), what.end(),
                                 [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); });
  return found == bytes.end() ? -1 : static_cast<int>(found - bytes.begin());
}

// Types text with the keys that make each character.
[[maybe_unused]] void Type(const std::string& text) {
  for (const char c : text) {
    const SHORT scan = ::VkKeyScanW(static_cast<wchar_t>(c));
    const WORD key = LOBYTE(scan);
    if (HIBYTE(scan) & 1)
      PressKeys({VK_SHIFT, key});
    else
      PressKeys({key});
  }
}

class HexEditProgram : public HexEditTest {
 protected:
  void SetUp() override {
    fixture = FixtureBytes();
    Write(Document, fixture);
  }
  void TearDown() override {
    HexEditTest::TearDown();
    for (const std::wstring& name : {Document, Backup(), Copy}) {
      ::SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_NORMAL);
      ::DeleteFileW(name.c_str());
    }
  }

  static void Write(const std::wstring& name, const TBytes& bytes) {
    std::ofstream out(name.c_str(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  // Starts the program on the document and waits for its main window.
  void Start(const std::wstring& caption = L"hexedit-fixture.bin - Hex Editor") {
    ASSERT_NO_FATAL_FAILURE(StartProgram(L"\"" + Document + L"\"", caption));
    inspector = ChildOfClass(frame, L"Edit");
    ASSERT_NE(inspector, nullptr);
  }

  // The data inspector's rows by name.
  std::map<std::wstring, std::wstring> Inspector() {
    std::map<std::wstring, std::wstring> rows;
    const std::wstring text = WindowText(inspector);
    std::size_t at = 0;
    while (at < text.size()) {
      std::size_t end = text.find(L"\r\n", at);
      if (end == std::wstring::npos) end = text.size();
      const std::wstring line = text.substr(at, end - at);
      const std::size_t tab = line.find(L'\t');
      if (tab != std::wstring::npos) rows[line.substr(0, tab)] = line.substr(tab + 1);
      at = end + 2;
    }
    return rows;
  }

  // Opens Go To with Ctrl+G and gives it the text; returns the dialog, still
  // open when the program refused the text.
  HWND GoTo(const std::wstring& text) { return TypeIntoGoTo(*program, text); }

  // The program's message box in front, with its text; nullptr when none comes.
  HWND MessageBoxShown(std::wstring& text) {
    HWND box = program->WaitForWindow(Title);
    text = box ? WindowText(::GetDlgItem(box, MessageTextId)) : L"";
    return box;
  }

  std::wstring Backup() const { return Document.substr(0, Document.size() - 4) + L".bak"; }

  // Ctrl+S, then the caption without the star once the save is done.
  bool SaveAndWait() {
    Focus();
    PressKeys({VK_CONTROL, 'S'});
    return program->WaitForWindow(L"hexedit-fixture.bin - Hex Editor") != nullptr;
  }

  // Starts the program and overwrites the first byte with AB.
  void StartAndEditTheFirstByte() {
    ASSERT_NO_FATAL_FAILURE(Start());
    Type("ab");
    ASSERT_NE(program->WaitForWindow(L"hexedit-fixture.bin* - Hex Editor"), nullptr);
  }
  // Whether the document, its first byte AB, reaches the disk.
  bool EditedDocumentSaved() {
    TBytes saved = fixture;
    saved[0] = 0xAB;
    return Eventually([&] { return ReadBytes(Document) == saved; });
  }

  // Answers the message box in front, whose text must hold part.
  void Answer(const std::wstring& part, int button) {
    std::wstring text;
    HWND box = MessageBoxShown(text);
    ASSERT_NE(box, nullptr) << "no message box";
    EXPECT_NE(text.find(part), std::wstring::npos) << std::string(text.begin(), text.end());
    ClickButton(::GetDlgItem(box, button));
    EXPECT_TRUE(program->WaitUntilGone(box));
  }

  const std::wstring Document = L"C:\\hexedit-fixture.bin";
  const std::wstring Copy = L"C:\\hexedit-copy.bin";
  TBytes fixture;
  HWND inspector = nullptr;
};

TEST_F(HexEditProgram, OpensTheFileNamedOnTheCommandLineWithTheCaretOnItsFirstByte) {
  ASSERT_NO_FATAL_FAILURE(Start());
  EXPECT_TRUE(StatusBecomes(StatusCaretPart, L"Offset: " + OffsetWords(0)));
  EXPECT_EQ(StatusText(statusBar, StatusSelectionPart), L"No selection");
  EXPECT_EQ(Inspector()[L"UInt8"], std::to_wstring(fixture[0]));
  EXPECT_EQ(Inspector()[L"Int16 BE"], std::to_wstring(fixture[0] * 256 + fixture[1]));
}

struct TGoToCase {
  const char* Typed;
  int Offset;              // -1: refused
  const wchar_t* Message;  // a part of the message that refuses it
};

constexpr TGoToCase GoToCases[] = {
    {"0x40", 0x40, L""},
    {"$6a", 0x6A, L""},
    {"17", 17, L""},
    {"0x1000", -1, L"Offset 0x1000 lies beyond the end of the document."},
    {"zz", -1, L"\"zz\" is not an offset."},
};

TEST_F(HexEditProgram, GoToMovesTheCaretAndTheInspectorFollowsOrSaysWhyNot) {
  ASSERT_NO_FATAL_FAILURE(Start());
  for (const TGoToCase& c : GoToCases) {
    SCOPED_TRACE(c.Typed);
    const std::string typed = c.Typed;
    HWND dialog = GoTo(std::wstring(typed.begin(), typed.end()));
    ASSERT_NE(dialog, nullptr) << "no Go To dialog";
    if (c.Offset >= 0) {
      EXPECT_TRUE(StatusBecomes(StatusCaretPart, L"Offset: " + OffsetWords(c.Offset)))
          << StatusText(statusBar, StatusCaretPart);
      const auto at = static_cast<std::size_t>(c.Offset);
      EXPECT_EQ(Inspector()[L"UInt8"], std::to_wstring(fixture[at]));
      const std::uint32_t little = fixture[at] | fixture[at + 1] << 8 | fixture[at + 2] << 16 |
                                   static_cast<std::uint32_t>(fixture[at + 3]) << 24;
      EXPECT_EQ(Inspector()[L"UInt32 LE"], std::to_wstring(little));
    } else {
      std::wstring text;
      HWND box = MessageBoxShown(text);
      ASSERT_NE(box, nullptr) << "no message for a refused offset";
      EXPECT_NE(text.find(c.Message), std::wstring::npos);
      ClickButton(::GetDlgItem(box, IDOK));
      EXPECT_TRUE(program->WaitUntilGone(box));
      ClickButton(::GetDlgItem(dialog, IDCANCEL));
    }
    EXPECT_TRUE(program->WaitUntilGone(dialog));
    Focus();
  }
}

TEST_F(HexEditProgram, FindAndF3SelectEachMatchInTurnAndContinueFromTheStart) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // Ignore case: both sentences match.
  PressKeys({VK_CONTROL, 'F'});
  HWND dialog = program->WaitForWindow(L"Find");
  ASSERT_NE(dialog, nullptr);
  ::SetDlgItemTextW(dialog, InputId, L"quick");
  ClickButton(::GetDlgItem(dialog, 104));  // Ignore case
  ClickButton(::GetDlgItem(dialog, IDOK));
  const int first = Occurrence(fixture, "quick", 0);
  const int second = Occurrence(fixture, "QUICK", 0);
  ASSERT_GT(second, first);
  auto selected = [](int at, int count) {
    return L"Selected: " + OffsetWords(at) + L" - " + OffsetWords(at + count - 1) + L", " + std::to_wstring(count) +
           L" bytes";
  };
  EXPECT_TRUE(StatusBecomes(StatusSelectionPart, selected(first, 5))) << StatusText(statusBar, StatusSelectionPart);
  Focus();
  PressKeys({VK_F3});
  EXPECT_TRUE(StatusBecomes(StatusSelectionPart, selected(second, 5))) << StatusText(statusBar, StatusSelectionPart);
  // Past the last match the search goes on from the start and says so.
  PressKeys({VK_F3});
  EXPECT_TRUE(StatusBecomes(StatusSelectionPart, selected(first, 5))) << StatusText(statusBar, StatusSelectionPart);
  EXPECT_EQ(StatusText(statusBar, 0),
            L"Passed the end of the file; continued from the start. Found at " + OffsetWords(first) + L".");
  // What is nowhere is told.
  PressKeys({VK_CONTROL, 'F'});
  dialog = program->WaitForWindow(L"Find");
  ASSERT_NE(dialog, nullptr);
  ::SetDlgItemTextW(dialog, InputId, L"quack");
  ClickButton(::GetDlgItem(dialog, IDOK));
  std::wstring text;
  HWND box = MessageBoxShown(text);
  ASSERT_NE(box, nullptr) << "no message when nothing is found";
  EXPECT_EQ(text, L"Cannot find \"quack\".");
  ClickButton(::GetDlgItem(box, IDOK));
  ASSERT_TRUE(program->WaitUntilGone(box));

  // Hex bytes, from the start.
  Focus();
  ASSERT_NE(GoTo(L"0"), nullptr);
  Focus();
  PressKeys({VK_CONTROL, 'F'});
  dialog = program->WaitForWindow(L"Find");
  ASSERT_NE(dialog, nullptr);
  ClickButton(::GetDlgItem(dialog, HexKindId));
  ::SetDlgItemTextW(dialog, InputId, L"de ad be ef");
  ClickButton(::GetDlgItem(dialog, IDOK));
  const int word = Occurrence(fixture, "\xDE\xAD\xBE\xEF", 0);
  EXPECT_TRUE(StatusBecomes(StatusSelectionPart, selected(word, 4))) << StatusText(statusBar, StatusSelectionPart);
  EXPECT_EQ(Inspector()[L"UInt32 BE"], L"3735928559");
}

TEST_F(HexEditProgram, SaveWritesTheDocumentAndSaveAsMovesItToTheNewName) {
  ASSERT_NO_FATAL_FAILURE(Start());
  PressKeys({VK_CONTROL, 'S'});
  std::this_thread::sleep_for(1s);
  EXPECT_EQ(ReadBytes(Document), fixture);

  // File > Save As... through the menu's mnemonics.
  PressKeys({VK_MENU, 'F'});
  PressKeys({'A'});
  HWND saveAs = program->WaitForWindow(L"Save As");
  ASSERT_NE(saveAs, nullptr) << "no Save As dialog";
  constexpr int FileNameCombo = 0x47C;  // the standard dialog's file name box
  ::SetDlgItemTextW(saveAs, FileNameCombo, Copy.c_str());
  ClickButton(::GetDlgItem(saveAs, IDOK));
  EXPECT_NE(program->WaitForWindow(L"hexedit-copy.bin - Hex Editor"), nullptr);
  EXPECT_EQ(ReadBytes(Copy), fixture);
  EXPECT_EQ(ReadBytes(Document), fixture);
}

TEST_F(HexEditProgram, AReadOnlyFileRefusesSaveAndOffersSaveAs) {
  ::SetFileAttributesW(Document.c_str(), FILE_ATTRIBUTE_READONLY);
  ASSERT_NO_FATAL_FAILURE(Start(L"hexedit-fixture.bin [read-only] - Hex Editor"));
  PressKeys({VK_CONTROL, 'S'});
  std::wstring text;
  HWND box = MessageBoxShown(text);
  ASSERT_NE(box, nullptr) << "Save of a read-only file shows no message";
  EXPECT_EQ(text,
            L"\"hexedit-fixture.bin\" was opened read-only and cannot be saved over.\n\n"
            L"Save a copy under another name?");
  EXPECT_NE(::GetDlgItem(box, IDYES), nullptr) << "no Save As button";
  ClickButton(::GetDlgItem(box, IDCANCEL));
  EXPECT_TRUE(program->WaitUntilGone(box));
  EXPECT_EQ(ReadBytes(Document), fixture);
  EXPECT_EQ(::GetFileAttributesW((Document.substr(0, Document.size() - 4) + L".bak").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(HexEditProgram, TypingInBothModesWithUndoRedoAndAMarkerIsWhatCtrlSSaves) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NE(GoTo(L"0x10"), nullptr);
  ASSERT_TRUE(StatusBecomes(StatusCaretPart, L"Offset: " + OffsetWords(0x10)));
  Focus();
  Type("ab");                              // overwrite, hex pane: 0x10 becomes AB
  PressKeys({VK_CONTROL, 'T'});            // to the character pane, on 0x11
  Type("Hi");                              // overwrite: 0x11 and 0x12
  PressKeys({VK_INSERT});                  // insert mode
  Type("Z");                               // inserted before the old 0x13
  PressKeys({VK_CONTROL, 'T'});            // hex pane, on the old 0x13, now at 0x14
  Type("73");                              // a new byte 73 before it
  PressKeys({VK_CONTROL, 'Z'});            // the second digit goes: 70
  PressKeys({VK_CONTROL, 'Z'});            // the new byte goes
  PressKeys({VK_CONTROL, 'Y'});            // the new byte comes back as first typed: 70
  PressKeys({VK_INSERT});                  // overwrite again
  PressKeys({VK_CONTROL, VK_SHIFT, '3'});  // marker 3 on this row (row 1)
  ASSERT_NE(GoTo(L"0x80"), nullptr);
  Focus();
  PressKeys({VK_CONTROL, '3'});  // back to the marked row's first byte
  EXPECT_TRUE(StatusBecomes(StatusCaretPart, L"Offset: " + OffsetWords(0x10)));
  PressKeys({VK_CONTROL, 'S'});

  TBytes expected(fixture.begin(), fixture.begin() + 0x10);
  for (const int b : {0xAB, int{'H'}, int{'i'}, int{'Z'}, 0x70}) expected.push_back(static_cast<std::uint8_t>(b));
  expected.insert(expected.end(), fixture.begin() + 0x13, fixture.end());
  EXPECT_TRUE(Eventually([&] { return ReadBytes(Document) == expected; }));
  // The first save over a changed file keeps the old one beside it.
  EXPECT_EQ(ReadBytes(Document.substr(0, Document.size() - 4) + L".bak"), fixture);
}

TEST_F(HexEditProgram, ClosingWithUnsavedChangesAsksAndCancelKeepsTheWindow) {
  ASSERT_NO_FATAL_FAILURE(Start());
  Type("ff");
  ASSERT_NE(program->WaitForWindow(L"hexedit-fixture.bin* - Hex Editor"), nullptr);
  ::PostMessageW(frame, WM_CLOSE, 0, 0);
  std::wstring text;
  HWND box = MessageBoxShown(text);
  ASSERT_NE(box, nullptr) << "no question about the unsaved changes";
  EXPECT_EQ(text, L"Save changes to \"hexedit-fixture.bin\"?");
  for (const int button : {IDYES, IDNO, IDCANCEL}) EXPECT_NE(::GetDlgItem(box, button), nullptr) << button;
  ClickButton(::GetDlgItem(box, IDCANCEL));
  EXPECT_TRUE(program->WaitUntilGone(box));
  EXPECT_TRUE(::IsWindowVisible(frame));

  ::PostMessageW(frame, WM_CLOSE, 0, 0);
  box = MessageBoxShown(text);
  ASSERT_NE(box, nullptr);
  ClickButton(::GetDlgItem(box, IDNO));
  EXPECT_EQ(program->WaitForExit(), 0u);
  EXPECT_EQ(ReadBytes(Document), fixture);
}

// The keyboard goes back to the child that had it when a dialog opened:
// the control, or the data inspector the user clicked into.
TEST_F(HexEditProgram, AfterADialogTheKeyboardIsBackWhereItWas) {
  ASSERT_NO_FATAL_FAILURE(Start());
  HWND editor = ChildOfClass(frame, L"KorvaneControl");
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(Eventually([&] { return FocusedWindow(frame) == editor; }));

  for (HWND child : {inspector, editor}) {
    SCOPED_TRACE(ClassName(child));
    ::PostMessageW(child, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    ::PostMessageW(child, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    ASSERT_TRUE(Eventually([&] { return FocusedWindow(frame) == child; }));

    PressKeys({VK_CONTROL, 'G'});
    HWND dialog = program->WaitForWindow(L"Go To");
    ASSERT_NE(dialog, nullptr) << "no Go To dialog";
    ClickButton(::GetDlgItem(dialog, IDCANCEL));
    ASSERT_TRUE(program->WaitUntilGone(dialog));
    EXPECT_TRUE(Eventually([&] { return FocusedWindow(frame) == child; })) << ClassName(FocusedWindow(frame));
  }
}

// Every save of an edit refreshes the backup: the second one must not fail
// because the first left a backup behind.
TEST_F(HexEditProgram, EditSaveEditSaveSavesBothTimes) {
  ASSERT_NO_FATAL_FAILURE(StartAndEditTheFirstByte());
  ASSERT_TRUE(SaveAndWait());
  EXPECT_TRUE(EditedDocumentSaved());
  const TBytes first = ReadBytes(Document);
  Type("cd");
  ASSERT_NE(program->WaitForWindow(L"hexedit-fixture.bin* - Hex Editor"), nullptr);
  ASSERT_TRUE(SaveAndWait());
  TBytes second = first;
  second[1] = 0xCD;
  EXPECT_TRUE(Eventually([&] { return ReadBytes(Document) == second; }));
  EXPECT_EQ(ReadBytes(Backup()), first);
}

// A save refused because the file became read-only says why, and once the
// file is writable again the next save goes through: the backup of the
// first try must not have kept the read-only attribute.
TEST_F(HexEditProgram, AFileMadeReadOnlyThenWritableAgainSaves) {
  ASSERT_NO_FATAL_FAILURE(StartAndEditTheFirstByte());
  ::SetFileAttributesW(Document.c_str(), FILE_ATTRIBUTE_READONLY);
  PressKeys({VK_CONTROL, 'S'});
  ASSERT_NO_FATAL_FAILURE(Answer(L"Access is denied.", IDOK));
  EXPECT_EQ(ReadBytes(Document), fixture);
  ::SetFileAttributesW(Document.c_str(), FILE_ATTRIBUTE_NORMAL);
  ASSERT_TRUE(SaveAndWait());
  EXPECT_TRUE(EditedDocumentSaved());
}

TEST_F(HexEditProgram, AFileDeletedByAnotherProgramIsToldAndWrittenAnew) {
  ASSERT_NO_FATAL_FAILURE(StartAndEditTheFirstByte());
  ASSERT_TRUE(::DeleteFileW(Document.c_str()));
  PressKeys({VK_CONTROL, 'S'});
  ASSERT_NO_FATAL_FAILURE(Answer(L"was deleted by another program", IDYES));
  EXPECT_TRUE(EditedDocumentSaved());
}

TEST_F(HexEditProgram, AFileChangedByAnotherProgramAsksBeforeItIsOverwritten) {
  ASSERT_NO_FATAL_FAILURE(StartAndEditTheFirstByte());
  const TBytes theirs{1, 2, 3};
  Write(Document, theirs);
  PressKeys({VK_CONTROL, 'S'});
  ASSERT_NO_FATAL_FAILURE(
      Answer(L"\"hexedit-fixture.bin\" has been changed by another program since it was opened. Overwrite it?", IDNO));
  EXPECT_EQ(ReadBytes(Document), theirs);
  Focus();
  PressKeys({VK_CONTROL, 'S'});
  ASSERT_NO_FATAL_FAILURE(Answer(L"has been changed by another program", IDYES));
  EXPECT_TRUE(EditedDocumentSaved());
}

}  // namespace

int main(int argc, char** argv) { return RunProgramTests(argc, argv, "hexedit.exe"); }
