// What the black-box tests of hexedit.exe use to drive it as a user does
// and to read it back: keys, the status bar of its process, the files it
// writes, and waiting for a state to come.
#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

using TBytes = std::vector<std::uint8_t>;

TBytes ReadBytes(const std::wstring& name);
void WriteBytes(const std::wstring& name, const TBytes& bytes);

// Whether the condition holds within 20 seconds, asked ten times a second.
template <typename TCondition>
bool Eventually(TCondition condition) {
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(100ms);
  }
  return true;
}

// The text of a part of another process's status bar.
std::wstring StatusText(HWND bar, int part);

// Presses the keys together and lets them go in reverse order.
void PressKeys(std::initializer_list<WORD> keys);
