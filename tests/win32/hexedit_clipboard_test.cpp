// Black-box tests of hexedit.exe's clipboard: the real program driven by
// keys, judged by what it puts on the system clipboard and by the bytes of
// the files it saves.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "hexedit_driver.h"
#include "program_under_test.h"

namespace {

constexpr wchar_t Title[] = L"Hex Editor";
constexpr int MessageTextId = 0xFFFF;  // the text of the program's message boxes

void Send(std::vector<INPUT> inputs) {
  ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  std::this_thread::sleep_for(200ms);
}

INPUT Key(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

// Holds Shift down while the caret moves right, byte by byte in the
// character pane: the selection grows from where it was.
void ShiftRight(int times) {
  std::vector<INPUT> inputs{Key(VK_SHIFT, false)};
  for (int i = 0; i < times; ++i) {
    inputs.push_back(Key(VK_RIGHT, false));
    inputs.push_back(Key(VK_RIGHT, true));
  }
  inputs.push_back(Key(VK_SHIFT, true));
  Send(inputs);
}

// The clipboard's text as another program reads it; empty while it has none.
std::wstring ClipboardText() {
  std::wstring text;
  if (!::OpenClipboard(nullptr)) return L"<clipboard busy>";
  if (HANDLE block = ::GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* data = static_cast<const wchar_t*>(::GlobalLock(block))) {
      text = data;
      ::GlobalUnlock(block);
    }
  }
  ::CloseClipboard();
  return text;
}

UINT OwnFormat() { return ::RegisterClipboardFormatW(L"Hex Editor Bytes"); }

bool HasOwnFormat() { return ::IsClipboardFormatAvailable(OwnFormat()) != FALSE; }

// The bytes in the program's own format: a 32-bit count, then the bytes.
TBytes ClipboardBytes() {
  TBytes bytes;
  if (!::OpenClipboard(nullptr)) return bytes;
  if (HANDLE block = ::GetClipboardData(OwnFormat())) {
    if (const auto* data = static_cast<const std::uint8_t*>(::GlobalLock(block))) {
      std::uint32_t count = 0;
      std::memcpy(&count, data, sizeof count);
      if (count <= ::GlobalSize(block) - sizeof count) bytes.assign(data + sizeof count, data + sizeof count + count);
      ::GlobalUnlock(block);
    }
  }
  ::CloseClipboard();
  return bytes;
}

class HexEditClipboard : public ::testing::Test {
 protected:
  struct TInstance {
    std::wstring File;
    std::unique_ptr<TProgramUnderTest> Program;
    HWND Frame = nullptr;
  };

  void TearDown() override {
    for (TInstance* instance : {&first, &second}) {
      instance->Program.reset();
      if (!instance->File.empty()) {
        ::DeleteFileW(instance->File.c_str());
        ::DeleteFileW((instance->File.substr(0, instance->File.size() - 4) + L".bak").c_str());
      }
    }
  }

  // Starts the program on a file of these bytes and gives it the keyboard.
  void Start(TInstance& instance, const std::wstring& name, const TBytes& bytes) {
    instance.File = L"C:\\" + name;
    WriteBytes(instance.File, bytes);
    instance.Program = std::make_unique<TProgramUnderTest>(ProgramPath, L"\"" + instance.File + L"\"");
    instance.Frame = instance.Program->WaitForWindow(name + L" - " + Title);
    ASSERT_NE(instance.Frame, nullptr) << "no main window";
    Focus(instance);
  }

  static void Focus(const TInstance& instance) {
    ::SetForegroundWindow(instance.Frame);
    Eventually([&] { return ::GetForegroundWindow() == instance.Frame; });
  }

  // Whether the caption comes to show the document modified or not.
  static bool ShownModified(const TInstance& instance, bool modified) {
    const std::wstring name = instance.File.substr(3);
    return instance.Program->WaitForWindow(name + (modified ? L"* - " : L" - ") + Title) != nullptr;
  }

  // A save forgets the undo steps, so a paste is undone before it: one Undo
  // leaves the document as loaded, and Redo brings the whole paste back.
  static void UndoIsOneStep(const TInstance& instance) {
    EXPECT_TRUE(ShownModified(instance, true));
    PressKeys({VK_CONTROL, 'Z'});
    EXPECT_TRUE(ShownModified(instance, false)) << "one undo takes the whole paste back";
    PressKeys({VK_CONTROL, 'Y'});
  }

  // Ctrl+S, then whether the file comes to hold the bytes.
  static bool SavedAs(const TInstance& instance, const TBytes& bytes) {
    Focus(instance);
    PressKeys({VK_CONTROL, 'S'});
    return Eventually([&] { return ReadBytes(instance.File) == bytes; });
  }

  // Selects the first three bytes, "012", in the character pane.
  static void SelectFirstThreeCharacters() {
    PressKeys({VK_CONTROL, 'T'});
    ShiftRight(2);
  }

  TInstance first;
  TInstance second;
  const TBytes original = BytesOf("0123456789abcdef");
};

TEST_F(HexEditClipboard, CopyThenPasteOverwritesAndAppendsAtTheEndAsOneUndoStep) {
  ASSERT_NO_FATAL_FAILURE(Start(first, L"clip-overwrite.bin", original));
  SelectFirstThreeCharacters();
  PressKeys({VK_CONTROL, 'C'});
  EXPECT_TRUE(Eventually([] { return ClipboardText() == L"012"; })) << "the characters, from the character pane";
  EXPECT_TRUE(HasOwnFormat());

  PressKeys({VK_END});  // the last byte, 'f'
  PressKeys({VK_CONTROL, 'V'});
  UndoIsOneStep(first);
  EXPECT_TRUE(SavedAs(first, BytesOf("0123456789abcde012"))) << "over 'f', the rest appended";
}

TEST_F(HexEditClipboard, InInsertModeAPasteGoesInBeforeTheCaretAsOneUndoStep) {
  ASSERT_NO_FATAL_FAILURE(Start(first, L"clip-insert.bin", original));
  SelectFirstThreeCharacters();
  PressKeys({VK_CONTROL, VK_INSERT});
  EXPECT_TRUE(Eventually([] { return ClipboardText() == L"012"; }));

  PressKeys({VK_END});
  PressKeys({VK_INSERT});
  PressKeys({VK_SHIFT, VK_INSERT});
  UndoIsOneStep(first);
  EXPECT_TRUE(SavedAs(first, BytesOf("0123456789abcde012f")));
}

TEST_F(HexEditClipboard, HexTextCopiedInOneInstanceIsPastedAsBytesInAnother) {
  ASSERT_NO_FATAL_FAILURE(Start(first, L"clip-source.bin", original));
  SelectFirstThreeCharacters();
  // Edit, Copy As, Hex Text.
  PressKeys({VK_MENU, 'E'});
  PressKeys({'S'});
  PressKeys({'H'});
  ASSERT_TRUE(Eventually([] { return ClipboardText() == L"30 31 32"; })) << "hex digits, whatever the pane";
  EXPECT_FALSE(HasOwnFormat()) << "Copy As puts the text alone";

  ASSERT_NO_FATAL_FAILURE(Start(second, L"clip-target.bin", BytesOf("ABCDEF")));
  PressKeys({VK_CONTROL, 'V'});  // in the hex pane, where the caret starts
  HWND box = second.Program->WaitForWindow(Title);
  ASSERT_NE(box, nullptr) << "no question about the hex digits";
  const std::wstring question = WindowText(::GetDlgItem(box, MessageTextId));
  EXPECT_NE(question.find(L"hex digits"), std::wstring::npos) << std::string(question.begin(), question.end());
  ClickButton(::GetDlgItem(box, IDYES));
  ASSERT_TRUE(second.Program->WaitUntilGone(box));
  EXPECT_TRUE(SavedAs(second, BytesOf("012DEF")));
}

TEST_F(HexEditClipboard, CutTakesTheSelectionAndDeleteTheByteUnderTheCaret) {
  ASSERT_NO_FATAL_FAILURE(Start(first, L"clip-cut.bin", original));
  SelectFirstThreeCharacters();
  PressKeys({VK_CONTROL, 'X'});
  EXPECT_TRUE(Eventually([] { return ClipboardText() == L"012"; }));
  EXPECT_TRUE(SavedAs(first, BytesOf("3456789abcdef")));
  PressKeys({VK_DELETE});  // overwrite mode, nothing selected: the caret's byte
  EXPECT_TRUE(SavedAs(first, BytesOf("456789abcdef")));
  // Shift+Del cuts as Ctrl+X does.
  ShiftRight(1);
  PressKeys({VK_SHIFT, VK_DELETE});
  EXPECT_TRUE(Eventually([] { return ClipboardText() == L"45"; }));
  EXPECT_TRUE(SavedAs(first, BytesOf("6789abcdef")));
}

// Larger than a piece the program reads at once, so that the blocks are
// filled from several pieces that must join.
TEST_F(HexEditClipboard, ALargeSelectionArrivesWholeAsBytesHexAndCharacters) {
  TBytes large;
  for (int i = 0; i < (1 << 20) + 5; ++i) large.push_back(static_cast<std::uint8_t>('!' + i % 90));
  std::wstring hex;
  std::wstring characters;
  for (const std::uint8_t byte : large) {
    wchar_t digits[4];
    std::swprintf(digits, 4, L"%02X", byte);
    if (!hex.empty()) hex += L' ';
    hex += digits;
    characters += static_cast<wchar_t>(byte);
  }
  ASSERT_NO_FATAL_FAILURE(Start(first, L"clip-large.bin", large));
  PressKeys({VK_CONTROL, 'A'});
  PressKeys({VK_CONTROL, 'C'});
  ASSERT_TRUE(Eventually([&] { return ClipboardBytes() == large; })) << "the exact bytes";
  EXPECT_TRUE(ClipboardText() == hex) << "hex digits from the hex pane";
  // The move to the other pane ends the selection.
  PressKeys({VK_CONTROL, 'T'});
  PressKeys({VK_CONTROL, 'A'});
  PressKeys({VK_CONTROL, 'C'});
  std::wstring copied;
  EXPECT_TRUE(Eventually([&] { return (copied = ClipboardText()) == characters; }))
      << "characters from the character pane; " << copied.size()
      << " characters: " << std::string(copied.begin(), copied.begin() + std::min<std::size_t>(copied.size(), 20));

  // Pasted in insert mode before the first byte, the document doubles.
  PressKeys({VK_CONTROL, VK_HOME});
  PressKeys({VK_INSERT});
  PressKeys({VK_CONTROL, 'V'});
  TBytes doubled = large;
  doubled.insert(doubled.end(), large.begin(), large.end());
  EXPECT_TRUE(SavedAs(first, doubled)) << ReadBytes(first.File).size();
}

}  // namespace

int main(int argc, char** argv) { return RunProgramTests(argc, argv, "hexedit.exe"); }
