// Driving hexedit.exe from outside as a user does: keys and mouse through
// the input queue, the status bar read from the program's own memory, the
// file it saves read back.
#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "program_under_test.h"

using TFileBytes = std::vector<std::uint8_t>;

// The text of a part of another process's status bar.
std::wstring RemoteStatusText(HWND bar, int part);
// Presses the keys together and lets them go in reverse order.
void PressKeysTogether(std::initializer_list<WORD> keys);
// A click of the left button at a point of a window's client area, with
// the keys held around it.
void ClickAt(HWND window, POINT client, std::initializer_list<WORD> held = {});
TFileBytes ReadFileBytes(const std::wstring& name);
void WriteFileBytes(const std::wstring& name, const TFileBytes& bytes);
// "0x1F (31)", as the program shows offsets.
std::wstring OffsetWords(int offset);

// Whether condition holds within a time a slow Wine needs.
template <typename TCondition>
bool WithinAWhile(TCondition condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}
