// Driving hexedit.exe from outside as a user does, beyond what every
// program's tests share (program_under_test.h: keys, waiting, the status
// bar): a click with keys held, the files it reads and writes, offsets as it
// writes them.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "program_under_test.h"

using TBytes = std::vector<std::uint8_t>;

// A click of the left button at a point of a window's client area, with
// the keys held around it.
void ClickAt(HWND window, POINT client, std::initializer_list<WORD> held = {});
TBytes BytesOf(std::string_view text);
TBytes ReadBytes(const std::wstring& name);
void WriteBytes(const std::wstring& name, const TBytes& bytes);
// "0x1F (31)", as the program shows offsets.
std::wstring OffsetWords(int offset);
// Text for a failure message: ASCII kept, every other character as "?".
std::string Narrow(const std::wstring& text);
// Opens Go To with Ctrl+G, types the text and presses OK; the dialog, still
// open when the program refused the text; nullptr when none came.
HWND TypeIntoGoTo(const TProgramUnderTest& program, const std::wstring& text);

// What every black-box test of hexedit.exe starts from: the program started
// with its command line, its frame and its status bar. The program ends
// with the test.
class HexEditTest : public ::testing::Test {
 protected:
  void TearDown() override { program.reset(); }

  // Starts the program with these arguments and waits for its frame under
  // this caption; the frame is then in front.
  void StartProgram(const std::wstring& arguments, const std::wstring& caption);
  // The frame in front, as a user's click puts it.
  void Focus() const;
  // Closes the window as its close box does and waits for the program's end.
  void Quit();
  // The same for a changed document, answering Don't Save to the question.
  void QuitWithoutSaving();
  std::wstring Status(int part) const { return StatusText(statusBar, part); }
  bool StatusBecomes(int part, const std::wstring& text) const;

  std::unique_ptr<TProgramUnderTest> program;
  HWND frame = nullptr;
  HWND statusBar = nullptr;
};
