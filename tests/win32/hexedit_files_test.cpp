// Black-box tests of hexedit.exe's files and memory: File > New, a failed
// Open, the recent files and the window's settings across restarts, the
// status bar and the About box. Each run of Wine has a fresh prefix, so the
// program's key in HKEY_CURRENT_USER holds only what these tests put there;
// each test starts and ends without it.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "hexedit_driver.h"
#include "program_under_test.h"

namespace {

// The program's own key under HKEY_CURRENT_USER; ForgetSettings deletes it together with the two
// older keys, so each test starts and ends with no settings at all.
constexpr wchar_t SettingsKey[] = L"Software\\Hex Editor";
// Where earlier builds kept them.
constexpr wchar_t OlderSettingsKey[] = L"Software\\Korvane DX8 fix project\\Hex Editor";
// The parent of OlderSettingsKey, removed only after that child key in ForgetSettings.
constexpr wchar_t OlderMakerKey[] = L"Software\\Korvane DX8 fix project";
// Parts of the status bar, counted from the left, as passed to StatusText.
constexpr int MessagePart = 0;
constexpr int CaretPart = 1;
constexpr int SizePart = 6;
constexpr int MessageText = 0xFFFF;  // the text of the program's message boxes
constexpr int FileNameBox = 0x47C;   // the standard file dialog's name box

// The type of a value of the program's key; REG_NONE when it is missing.
DWORD StoredType(const wchar_t* name, DWORD* number = nullptr, const wchar_t* keyName = SettingsKey) {
  HKEY key = nullptr;
  if (::RegOpenKeyExW(HKEY_CURRENT_USER, keyName, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return REG_NONE;
  DWORD type = REG_NONE;
  DWORD value = 0;
  DWORD size = sizeof(value);
  LONG status = ::RegQueryValueExW(key, name, nullptr, &type, nullptr, nullptr);
  // The first query fetched only the type. The value is read into the four-byte buffer only when
  // it is a DWORD and the caller wants it, so a REG_SZ value such as Recent1 returns its type
  // without being read.
  if (status == ERROR_SUCCESS && type == REG_DWORD && number)
    status = ::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  ::RegCloseKey(key);
  // A missing key or value, or a failed read, gives REG_NONE and leaves *number as it was.
  if (status != ERROR_SUCCESS) return REG_NONE;
  // For a value that is not a DWORD, *number becomes 0 while its real type is returned.
  if (number) *number = value;
  return type;
}

void ForgetSettings() {
  // RegDeleteKeyW deletes only a key without subkeys, so OlderSettingsKey must go before
  // OlderMakerKey; a key that does not exist is simply skipped.
  for (const wchar_t* key : {SettingsKey, OlderSettingsKey, OlderMakerKey}) ::RegDeleteKeyW(HKEY_CURRENT_USER, key);
}

// Creates the key when it is missing, so a test can seed settings before the program starts. The
// ASSERT only returns from this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
// the test.
void StoreNumber(const wchar_t* name, DWORD value, const wchar_t* keyName = SettingsKey) {
  HKEY key = nullptr;
  ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, keyName, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  ::RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
  ::RegCloseKey(key);
}

// Each test gets a 209-byte document and a three-byte second file with a name outside the ANSI
// code page, and no settings in the registry.
class HexEditFiles : public HexEditTest {
 protected:
  void SetUp() override {
    ForgetSettings();
    fixture.clear();
    // Byte i is i * 7 kept to eight bits, for example i = 37 gives 259, stored as 3. Byte 10 is 70
    // = 0x46, which the status test searches for, and 209 is 0xD1, which the size test expects.
    for (int i = 0; i < 209; ++i) fixture.push_back(static_cast<std::uint8_t>(i * 7));
    WriteBytes(Document, fixture);
    WriteBytes(Second, {1, 2, 3});
  }
  void TearDown() override {
    HexEditTest::TearDown();
    // The third name is Document with ".bin" replaced by ".bak", deleted in case a save left one
    // beside it.
    for (const std::wstring& name : {Document, Second, Document.substr(0, Document.size() - 4) + L".bak"})
      ::DeleteFileW(name.c_str());
    ForgetSettings();
  }

  // Starts the program with these arguments and waits for the window of this caption.
  void Start(const std::wstring& arguments, const std::wstring& caption) {
    ASSERT_NO_FATAL_FAILURE(StartProgram(arguments, caption));
    // The frame's Edit child stands for the data inspector; the settings tests check whether it is
    // visible.
    inspector = ChildOfClass(frame, L"Edit");
    ASSERT_NE(inspector, nullptr);
  }
  void StartOn(const std::wstring& file, const std::wstring& caption) { Start(L"\"" + file + L"\"", caption); }

  // The message box in front: its text, then OK or the button given.
  std::wstring Dismiss(const std::wstring& caption, int button = IDOK) {
    HWND box = program->WaitForWindow(caption);
    // The text is returned instead of a failure, so the caller's comparison shows that no box
    // came.
    if (!box) return L"<no message>";
    const std::wstring text = WindowText(::GetDlgItem(box, MessageText));
    // The box closes by its own button, and the test waits until it is gone so the next keys reach
    // the frame.
    ClickButton(::GetDlgItem(box, button));
    EXPECT_TRUE(program->WaitUntilGone(box));
    return text;
  }

  // Alt and the menu's mnemonic, then the item's.
  void Menu(WORD menu, WORD item) {
    // Keys go to the window in front, which after a dialog may not be the frame.
    Focus();
    PressKeys({VK_MENU, menu});
    // The item's letter is pressed after Alt is released, once the menu is open.
    PressKeys({item});
  }

  const std::wstring Document = L"C:\\hexedit-files.bin";
  // A name beyond the ANSI code page goes into the registry and comes back.
  const std::wstring Second = L"C:\\hexedit-Ji\u0159\u00ed \u017elu\u0165ou\u010dk\u00fd.bin";
  const std::wstring Caption = L"hexedit-files.bin - Hex Editor";
  const std::wstring SecondCaption = L"hexedit-Ji\u0159\u00ed \u017elu\u0165ou\u010dk\u00fd.bin - Hex Editor";
  TBytes fixture;
  HWND inspector = nullptr;
};

TEST_F(HexEditFiles, AFailedOpenKeepsTheOpenDocumentAndItStaysEditable) {
  ASSERT_NO_FATAL_FAILURE(StartOn(Document, Caption));
  // Held without sharing, as another program may hold it.
  const HANDLE held =
      ::CreateFileW(Second.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  PressKeys({VK_CONTROL, 'O'});
  HWND open = program->WaitForWindow(L"Open");
  ASSERT_NE(open, nullptr) << "no Open dialog";
  ::SetDlgItemTextW(open, FileNameBox, Second.c_str());
  ClickButton(::GetDlgItem(open, IDOK));
  // The box is answered while the file is still held, so the Open fails for the sharing and not
  // for a missing file.
  const std::wstring message = Dismiss(L"Hex Editor");
  ::CloseHandle(held);
  EXPECT_NE(message.find(L"Cannot open \"" + Second + L"\"."), std::wstring::npos) << Narrow(message);

  EXPECT_NE(program->WaitForWindow(Caption), nullptr) << "the document became \"" << Narrow(WindowText(frame)) << "\"";
  Focus();
  PressKeys({'A'});
  PressKeys({'B'});
  ASSERT_NE(program->WaitForWindow(L"hexedit-files.bin* - Hex Editor"), nullptr);
  PressKeys({VK_CONTROL, 'S'});
  // In overwrite mode at offset 0, 'A' then 'B' are typed as hex digits and replace fixture[0],
  // which is 0, with 0xAB.
  TBytes saved = fixture;
  saved[0] = 0xAB;
  EXPECT_TRUE(Eventually([&] { return ReadBytes(Document) == saved; })) << "Ctrl+S did not save the edit";
}

TEST_F(HexEditFiles, NewAsksAboutTheChangesAndGivesAnEmptyUntitledDocument) {
  ASSERT_NO_FATAL_FAILURE(StartOn(Document, Caption));
  EXPECT_TRUE(StatusBecomes(SizePart, L"Size: 0xD1 (209)")) << Narrow(StatusText(statusBar, SizePart));
  PressKeys({'C'});
  PressKeys({'D'});
  ASSERT_NE(program->WaitForWindow(L"hexedit-files.bin* - Hex Editor"), nullptr);

  PressKeys({VK_CONTROL, 'N'});
  // Cancel is tried first: the document must keep its change and its starred caption.
  EXPECT_EQ(Dismiss(L"Hex Editor", IDCANCEL), L"Save changes to \"hexedit-files.bin\"?");
  EXPECT_NE(program->WaitForWindow(L"hexedit-files.bin* - Hex Editor"), nullptr) << "Cancel keeps the document";

  Focus();
  PressKeys({VK_CONTROL, 'N'});
  EXPECT_EQ(Dismiss(L"Hex Editor", IDNO), L"Save changes to \"hexedit-files.bin\"?");
  EXPECT_NE(program->WaitForWindow(L"Untitled - Hex Editor"), nullptr);
  EXPECT_TRUE(StatusBecomes(SizePart, L"Size: 0x0 (0)")) << Narrow(StatusText(statusBar, SizePart));
  // Don't Save leaves the file on disk as SetUp wrote it.
  EXPECT_EQ(ReadBytes(Document), fixture);
}

TEST_F(HexEditFiles, AStatusMessageGoesWithTheNextAction) {
  ASSERT_NO_FATAL_FAILURE(StartOn(Document, Caption));
  PressKeys({VK_CONTROL, 'F'});
  HWND find = program->WaitForWindow(L"Find");
  ASSERT_NE(find, nullptr);
  ClickButton(::GetDlgItem(find, 103));  // hex bytes
  ::SetDlgItemTextW(find, 101, L"46");   // 0x46 = 10 * 7
  ClickButton(::GetDlgItem(find, IDOK));
  // Byte 10 is the first 0x46, so the match and the caret are at 0xA.
  EXPECT_TRUE(StatusBecomes(MessagePart, L"Found at 0xA (10).")) << Narrow(StatusText(statusBar, MessagePart));
  Focus();
  PressKeys({VK_DOWN});
  // One line down from offset 10 at the default width lands on 26 = 0x1A, so a line holds 16
  // bytes.
  EXPECT_TRUE(StatusBecomes(CaretPart, L"Offset: 0x1A (26)")) << Narrow(StatusText(statusBar, CaretPart));
  // Moving the caret clears the "Found at" message.
  EXPECT_TRUE(StatusBecomes(MessagePart, L"")) << Narrow(StatusText(statusBar, MessagePart));
}

TEST_F(HexEditFiles, RecentFilesOpenAcrossRestartsAndAGoneOneIsRemovedWithAMessage) {
  ASSERT_NO_FATAL_FAILURE(StartOn(Document, Caption));
  ASSERT_NO_FATAL_FAILURE(Quit());
  ASSERT_NO_FATAL_FAILURE(StartOn(Second, SecondCaption));
  ASSERT_NO_FATAL_FAILURE(Quit());

  // Started with no file, so that File > 2 is taken from the recent list alone.
  ASSERT_NO_FATAL_FAILURE(Start(L"", L"Untitled - Hex Editor"));
  // Second was opened last and is first in the list, so 2 is Document.
  Menu('F', '2');
  EXPECT_NE(program->WaitForWindow(Caption), nullptr) << "File > 2 opened \"" << Narrow(WindowText(frame)) << "\"";
  // Now the newest: the other one moved to 2.
  Menu('F', '2');
  EXPECT_NE(program->WaitForWindow(SecondCaption), nullptr) << Narrow(WindowText(frame));
  ASSERT_NO_FATAL_FAILURE(Quit());

  // With Document gone from the disk, File > 2 names a missing file.
  ASSERT_TRUE(::DeleteFileW(Document.c_str()));
  ASSERT_NO_FATAL_FAILURE(Start(L"", L"Untitled - Hex Editor"));
  Menu('F', '2');
  EXPECT_EQ(Dismiss(L"Hex Editor"),
            L"\"C:\\hexedit-files.bin\" no longer exists. It has been removed from the recent files.");
  EXPECT_NE(program->WaitForWindow(L"Untitled - Hex Editor"), nullptr);
  EXPECT_EQ(StoredType(L"Recent1"), static_cast<DWORD>(REG_SZ));
  // The list closes up: Second stays as Recent1 and no Recent2 is left.
  EXPECT_EQ(StoredType(L"Recent2"), static_cast<DWORD>(REG_NONE)) << "the gone file is still remembered";
  Menu('F', '1');
  // Second's name comes back from the registry intact, so File > 1 opens it.
  EXPECT_NE(program->WaitForWindow(SecondCaption), nullptr) << Narrow(WindowText(frame));
}

TEST_F(HexEditFiles, TheWindowRemembersItsPlaceBytesPerLineCharacterSetAndInspector) {
  ASSERT_NO_FATAL_FAILURE(StartOn(Document, Caption));
  ::MoveWindow(frame, 40, 50, 900, 640, TRUE);
  Menu('V', 'B');
  // '3' picks 32 in the bytes-per-line menu; the next start proves it by one line down going to
  // 0x20.
  PressKeys({'3'});  // 32 bytes per line
  Menu('V', 'C');
  PressKeys({'E'});  // EBCDIC
  Menu('V', 'D');    // the inspector goes
  EXPECT_TRUE(Eventually([&] { return !::IsWindowVisible(inspector); }));
  ASSERT_NO_FATAL_FAILURE(Quit());
  DWORD characterSet = 0;
  EXPECT_EQ(StoredType(L"CharacterSet", &characterSet), static_cast<DWORD>(REG_DWORD));
  // The program stores EBCDIC as the number 4.
  EXPECT_EQ(characterSet, 4u) << "EBCDIC";

  ASSERT_NO_FATAL_FAILURE(StartOn(Document, Caption));
  RECT bounds{};
  ::GetWindowRect(frame, &bounds);
  EXPECT_EQ(bounds.left, 40);
  EXPECT_EQ(bounds.top, 50);
  EXPECT_EQ(bounds.right - bounds.left, 900);
  EXPECT_EQ(bounds.bottom - bounds.top, 640);
  EXPECT_FALSE(::IsWindowVisible(inspector));
  PressKeys({VK_DOWN});
  EXPECT_TRUE(StatusBecomes(CaretPart, L"Offset: 0x20 (32)")) << "one line down: " << Narrow(StatusText(statusBar, 1));
  // Shown again and maximised, both remembered.
  Menu('V', 'D');
  EXPECT_TRUE(Eventually([&] { return ::IsWindowVisible(inspector) != FALSE; }));
  ::ShowWindow(frame, SW_MAXIMIZE);
  ASSERT_NO_FATAL_FAILURE(Quit());

  ASSERT_NO_FATAL_FAILURE(StartOn(Document, Caption));
  EXPECT_TRUE(::IsZoomed(frame));
  EXPECT_TRUE(::IsWindowVisible(inspector));
  ::ShowWindow(frame, SW_RESTORE);
  ::GetWindowRect(frame, &bounds);
  EXPECT_EQ(bounds.left, 40) << "the place before maximising";
  EXPECT_EQ(bounds.right - bounds.left, 900);
}

TEST_F(HexEditFiles, APlaceOffEveryScreenIsBroughtBack) {
  // A place far right of and below the usual desktop; the program has to bring the frame within
  // the work area and keep its width.
  for (const auto& [name, value] :
       {std::pair{L"WindowLeft", 6000u}, {L"WindowTop", 4000u}, {L"WindowWidth", 700u}, {L"WindowHeight", 500u}})
    ASSERT_NO_FATAL_FAILURE(StoreNumber(name, value));
  ASSERT_NO_FATAL_FAILURE(StartOn(Document, Caption));
  RECT bounds{};
  ::GetWindowRect(frame, &bounds);
  RECT screen{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
  EXPECT_GE(bounds.left, screen.left);
  EXPECT_GE(bounds.top, screen.top);
  EXPECT_LE(bounds.right, screen.right);
  EXPECT_LE(bounds.bottom, screen.bottom);
  // Only the width is checked for size; the place may be moved as far as the work area needs.
  EXPECT_EQ(bounds.right - bounds.left, 700);
}

// The settings an earlier build kept under the project's key come over to
// the program's own key once; the earlier key stays for that build.
TEST_F(HexEditFiles, SettingsOfAnEarlierBuildComeOverOnce) {
  // Only the older key is seeded; the program's own key is still missing.
  for (const auto& [name, value] : {std::pair{L"WindowLeft", 30u},
                                    {L"WindowTop", 40u},
                                    {L"WindowWidth", 720u},
                                    {L"WindowHeight", 520u},
                                    {L"BytesPerLine", 8u},
                                    {L"DataInspector", 0u}})
    ASSERT_NO_FATAL_FAILURE(StoreNumber(name, value, OlderSettingsKey));
  ASSERT_NO_FATAL_FAILURE(StartOn(Document, Caption));
  RECT bounds{};
  ::GetWindowRect(frame, &bounds);
  EXPECT_EQ(bounds.left, 30);
  EXPECT_EQ(bounds.right - bounds.left, 720);
  EXPECT_EQ(bounds.bottom - bounds.top, 520);
  EXPECT_FALSE(::IsWindowVisible(inspector));
  PressKeys({VK_DOWN});
  // BytesPerLine 8 came over: one line down goes from 0 to 8.
  EXPECT_TRUE(StatusBecomes(CaretPart, L"Offset: 0x8 (8)")) << Narrow(StatusText(statusBar, CaretPart));
  ::MoveWindow(frame, 30, 40, 760, 520, TRUE);
  ASSERT_NO_FATAL_FAILURE(Quit());
  DWORD width = 0;
  EXPECT_EQ(StoredType(L"WindowWidth", &width), static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(width, 760u) << "the program's own key";
  EXPECT_EQ(StoredType(L"WindowWidth", &width, OlderSettingsKey), static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(width, 720u) << "the earlier key as it was";

  // Read once only: the program's own key now decides.
  ASSERT_NO_FATAL_FAILURE(StartOn(Document, Caption));
  ::GetWindowRect(frame, &bounds);
  // 760 and not 720 shows that the older key is not read again once the program's own key exists.
  EXPECT_EQ(bounds.right - bounds.left, 760);
}

TEST_F(HexEditFiles, AboutShowsTheProgramItsVersionCopyrightAndLicence) {
  ASSERT_NO_FATAL_FAILURE(StartOn(Document, Caption));
  Menu('H', 'A');
  const std::wstring text = Dismiss(L"About Hex Editor");
  // PROGRAM_VERSION is joined to the wide literals at compile time, and a find at 0 means the text
  // starts with these lines.
  EXPECT_EQ(text.find(L"Hex Editor\nVersion " PROGRAM_VERSION L"\n\nCopyright (C) 2026 The Korvane DX8 fix developers\n"
                      L"Released under the MIT licence"),
            0u)
      << Narrow(text);
}

}  // namespace

// Each test file has its own main, which passes the name of the program under test to
// RunProgramTests.
int main(int argc, char** argv) { return RunProgramTests(argc, argv, "hexedit.exe"); }
