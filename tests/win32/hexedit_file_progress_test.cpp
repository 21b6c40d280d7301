// Black-box tests of hexedit.exe opening and saving a large file: the
// status bar shows the progress once the work takes a while, and Esc stops
// it with nothing changed: a stopped Open keeps the document that was open,
// a stopped Save leaves the file and its backup as they were.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "hexedit_driver.h"
#include "program_under_test.h"

namespace {

constexpr int MessagePart = 0;
constexpr int SizePart = 6;
constexpr int FileNameBox = 0x47C;  // the standard file dialog's name box
constexpr std::int64_t MiB = 1024 * 1024;

// Large enough that Open and Save run for seconds under Wine, so that the
// progress shows (after half a second) well before the end; the tests stop
// both early and take a few seconds in all. KORVANE_PROGRESS_TEST_MIB sets
// another size for a slower or faster machine.
std::int64_t LargeSize() {
  const char* mib = std::getenv("KORVANE_PROGRESS_TEST_MIB");
  return (mib && std::atoi(mib) > 0 ? std::atoi(mib) : 768) * MiB;
}

// Each 1 MiB block of the large file: a byte of its own, its number first.
std::vector<std::uint8_t> Block(std::int64_t index) {
  std::vector<std::uint8_t> block(MiB, static_cast<std::uint8_t>(index % 251));
  for (std::size_t i = 0; i < sizeof index; ++i) block[i] = static_cast<std::uint8_t>(index >> (8 * i));
  return block;
}

bool WriteLargeFile(const std::wstring& name, std::int64_t size) {
  const HANDLE file = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool written = true;
  for (std::int64_t index = 0; written && index * MiB < size; ++index) {
    const std::vector<std::uint8_t> block = Block(index);
    DWORD done = 0;
    written = ::WriteFile(file, block.data(), static_cast<DWORD>(block.size()), &done, nullptr) && done == block.size();
  }
  ::CloseHandle(file);
  return written;
}

// Whether the file holds exactly the large file's bytes.
bool IsLargeFile(const std::wstring& name, std::int64_t size) {
  const HANDLE file = ::CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER length{};
  bool same = ::GetFileSizeEx(file, &length) && length.QuadPart == size;
  std::vector<std::uint8_t> read(MiB);
  for (std::int64_t index = 0; same && index * MiB < size; ++index) {
    DWORD done = 0;
    same = ::ReadFile(file, read.data(), static_cast<DWORD>(read.size()), &done, nullptr) && done == read.size() &&
           read == Block(index);
  }
  ::CloseHandle(file);
  return same;
}

class HexEditFileProgress : public HexEditTest {
 protected:
  void SetUp() override {
    WriteBytes(Small, BytesOf("abc"));
    ASSERT_TRUE(WriteLargeFile(Large, size));
  }
  void TearDown() override {
    HexEditTest::TearDown();
    for (const std::wstring& name : {Small, Large, LargeBackup}) ::DeleteFileW(name.c_str());
  }

  void StartOn(const std::wstring& file, const std::wstring& caption) { StartProgram(L"\"" + file + L"\"", caption); }

  // Waits for the progress of the work under way ("Saving NAME... 7% (Esc
  // stops)"), then presses Esc and waits for the work to end.
  void StopOnceTheProgressShows(const std::wstring& activity) {
    std::wstring shown;
    ASSERT_TRUE(Eventually([&] {
      shown = StatusText(statusBar, MessagePart);
      return shown.starts_with(activity + L"... ") && shown.ends_with(L"% (Esc stops)");
    })) << "no progress; the status bar read \""
        << Narrow(shown) << "\"";
    PressKeys({VK_ESCAPE});
    EXPECT_TRUE(Eventually([&] { return StatusText(statusBar, MessagePart).empty(); }))
        << Narrow(StatusText(statusBar, MessagePart));
  }

  const std::int64_t size = LargeSize();
  const std::wstring Small = L"C:\\hexedit-small.bin";
  const std::wstring Large = L"C:\\hexedit-large.bin";
  const std::wstring LargeBackup = L"C:\\hexedit-large.bak";
};

TEST_F(HexEditFileProgress, AStoppedOpenKeepsTheOpenDocument) {
  ASSERT_NO_FATAL_FAILURE(StartOn(Small, L"hexedit-small.bin - Hex Editor"));
  PressKeys({'A'});  // the open document has a change of its own
  ASSERT_NE(program->WaitForWindow(L"hexedit-small.bin* - Hex Editor"), nullptr);
  PressKeys({VK_CONTROL, 'O'});
  HWND question = program->WaitForWindow(L"Hex Editor");
  ASSERT_NE(question, nullptr) << "no question about the changes";
  ClickButton(::GetDlgItem(question, IDNO));
  HWND open = program->WaitForWindow(L"Open");
  ASSERT_NE(open, nullptr) << "no Open dialog";
  ::SetDlgItemTextW(open, FileNameBox, Large.c_str());
  ClickButton(::GetDlgItem(open, IDOK));
  ASSERT_NO_FATAL_FAILURE(StopOnceTheProgressShows(L"Opening hexedit-large.bin"));

  EXPECT_EQ(WindowText(frame), L"hexedit-small.bin* - Hex Editor");
  EXPECT_TRUE(Eventually([&] { return StatusText(statusBar, SizePart) == L"Size: 0x3 (3)"; }))
      << Narrow(StatusText(statusBar, SizePart));
  EXPECT_EQ(program->FindWindowNow(L"Hex Editor"), nullptr) << "a stopped Open tells nothing";
  QuitWithoutSaving();
}

TEST_F(HexEditFileProgress, AStoppedSaveLeavesTheFileAndItsBackupAsTheyWere) {
  WriteBytes(LargeBackup, BytesOf("the older backup"));
  const auto started = std::chrono::steady_clock::now();
  ASSERT_NO_FATAL_FAILURE(StartOn(Large, L"hexedit-large.bin - Hex Editor"));
  std::printf(
      "Opening %lld MiB took %lld ms\n", static_cast<long long>(size / MiB),
      static_cast<long long>(
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count()));
  PressKeys({'A'});
  ASSERT_NE(program->WaitForWindow(L"hexedit-large.bin* - Hex Editor"), nullptr);
  PressKeys({VK_CONTROL, 'S'});
  ASSERT_NO_FATAL_FAILURE(StopOnceTheProgressShows(L"Saving hexedit-large.bin"));

  EXPECT_EQ(WindowText(frame), L"hexedit-large.bin* - Hex Editor") << "still unsaved";
  EXPECT_EQ(program->FindWindowNow(L"Hex Editor"), nullptr) << "a stopped Save tells nothing";
  EXPECT_TRUE(IsLargeFile(Large, size)) << "the file changed";
  EXPECT_EQ(ReadBytes(LargeBackup), BytesOf("the older backup"));
  // No side file of the save stays beside it.
  std::vector<std::wstring> beside;
  WIN32_FIND_DATAW entry{};
  const HANDLE search = ::FindFirstFileW(L"C:\\hexedit-large.*", &entry);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      if (entry.cFileName != Large.substr(3) && entry.cFileName != LargeBackup.substr(3))
        beside.push_back(entry.cFileName);
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
  }
  EXPECT_TRUE(beside.empty()) << "left beside it: " << Narrow(beside.front());
  QuitWithoutSaving();
}

}  // namespace

int main(int argc, char** argv) { return RunProgramTests(argc, argv, "hexedit.exe"); }
