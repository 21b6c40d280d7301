// Black-box tests of the Checksums command of hexedit.exe: the real program
// started on a file of known digests, the command given by its shortcut,
// the dialog's fields and the clipboard read back.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "hexedit_driver.h"
#include "program_under_test.h"

namespace {

constexpr int RangeId = 200;
constexpr int FirstDigestId = 201;
constexpr int CopyId = 210;

std::wstring ClipboardText() {
  std::wstring text;
  if (!::OpenClipboard(nullptr)) return L"<clipboard busy>";
  if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(::GlobalLock(data))) {
      text = chars;
      ::GlobalUnlock(data);
    }
  }
  ::CloseClipboard();
  return text;
}

void EmptyClipboard() {
  if (!::OpenClipboard(nullptr)) return;
  ::EmptyClipboard();
  ::CloseClipboard();
}

// Published digests of a million 'a' and of "abc".
const std::wstring MillionA[] = {L"dc25bfbc", L"7707d6ae4e027c70eea2a935c2296f21",
                                 L"34aa973cd4c4daa4f61eeb2bdbad27316534016f",
                                 L"cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"};
const std::wstring Abc[] = {L"352441c2", L"900150983cd24fb0d6963f7d28e17f72",
                            L"a9993e364706816aba3e25717850c26c9cd0d89d",
                            L"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"};

class HexEditChecksums : public HexEditTest {
 protected:
  void TearDown() override {
    HexEditTest::TearDown();
    ::DeleteFileW(Document.c_str());
  }

  void Start(const std::string& bytes) {
    {
      std::ofstream out(Document.c_str(), std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    StartProgram(L"\"" + Document + L"\"", L"hexedit-checksums.bin - Hex Editor");
  }

  // Ctrl+Shift+H, then the dialog it shows.
  HWND OpenChecksums() {
    PressKeys({VK_CONTROL, VK_SHIFT, 'H'});
    return program->WaitForWindow(L"Checksums");
  }

  const std::wstring Document = L"C:\\hexedit-checksums.bin";
};

TEST_F(HexEditChecksums, OfTheWholeFileShowsTheFourDigestsAndCopiesThem) {
  ASSERT_NO_FATAL_FAILURE(Start(std::string(1000000, 'a')));
  HWND dialog = OpenChecksums();
  ASSERT_NE(dialog, nullptr) << "no Checksums dialog";
  EXPECT_EQ(WindowText(::GetDlgItem(dialog, RangeId)), L"Whole file: 1000000 bytes");
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(WindowText(::GetDlgItem(dialog, FirstDigestId + i)), MillionA[i]) << "digest " << i;

  EmptyClipboard();
  ClickButton(::GetDlgItem(dialog, CopyId));
  const std::wstring expected = L"Whole file: 1000000 bytes\r\nCRC-32: " + MillionA[0] + L"\r\nMD5: " + MillionA[1] +
                                L"\r\nSHA-1: " + MillionA[2] + L"\r\nSHA-256: " + MillionA[3] + L"\r\n";
  EXPECT_TRUE(Eventually([&] { return ClipboardText() == expected; })) << "clipboard holds other text";

  ClickButton(::GetDlgItem(dialog, IDOK));
  EXPECT_TRUE(program->WaitUntilGone(dialog));
}

TEST_F(HexEditChecksums, OfTheSelectionCoverOnlyItsBytes) {
  ASSERT_NO_FATAL_FAILURE(Start("abcxyz"));
  // The caret starts on the first byte's high digit; Shift+Right moves one
  // digit, so four of them reach the third byte and select "abc".
  for (int i = 0; i < 4; ++i) PressKeys({VK_SHIFT, VK_RIGHT});
  HWND dialog = OpenChecksums();
  ASSERT_NE(dialog, nullptr) << "no Checksums dialog";
  EXPECT_EQ(WindowText(::GetDlgItem(dialog, RangeId)), L"Selection: 0x0 (0) - 0x2 (2), 3 bytes");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(WindowText(::GetDlgItem(dialog, FirstDigestId + i)), Abc[i]) << "digest " << i;
  PressKeys({VK_ESCAPE});
  EXPECT_TRUE(program->WaitUntilGone(dialog));
}

// Esc stops the work between two pieces; it waits in the queue behind the
// command, so the work finds it after its first piece, whatever the speed.
TEST_F(HexEditChecksums, EscStopsThemAndTheStatusBarSaysSo) {
  ASSERT_NO_FATAL_FAILURE(Start(std::string(8 * 1024 * 1024, 'a')));
  PressChords({{VK_CONTROL, VK_SHIFT, 'H'}, {VK_ESCAPE}});
  std::wstring status;
  EXPECT_TRUE(Eventually([&] { return (status = StatusText(statusBar, 0)) == L"Checksums stopped."; }))
      << std::string(status.begin(), status.end());
  EXPECT_EQ(program->FindWindowNow(L"Checksums"), nullptr) << "the dialog of finished checksums";

  // Asked again, they run to the end.
  HWND dialog = OpenChecksums();
  ASSERT_NE(dialog, nullptr) << "no Checksums dialog";
  EXPECT_EQ(WindowText(::GetDlgItem(dialog, RangeId)), L"Whole file: 8388608 bytes");
  PressKeys({VK_ESCAPE});
  EXPECT_TRUE(program->WaitUntilGone(dialog));
}

}  // namespace

int main(int argc, char** argv) { return RunProgramTests(argc, argv, "hexedit.exe"); }
