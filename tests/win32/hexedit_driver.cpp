#include "hexedit_driver.h"

// After windows.h, which it needs.
#include <commctrl.h>

#include <cstring>
#include <fstream>
#include <iterator>

TBytes ReadBytes(const std::wstring& name) {
  std::ifstream in(name.c_str(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::wstring& name, const TBytes& bytes) {
  std::ofstream out(name.c_str(), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The bar writes the text into memory of its own process, read from there.
std::wstring StatusText(HWND bar, int part) {
  DWORD processId = 0;
  ::GetWindowThreadProcessId(bar, &processId);
  const HANDLE process = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
  if (!process) return L"<no process>";
  constexpr std::size_t Capacity = 1024;
  void* remote = ::VirtualAllocEx(process, nullptr, Capacity * sizeof(wchar_t), MEM_COMMIT, PAGE_READWRITE);
  std::wstring text(Capacity, L'\0');
  DWORD_PTR result = 0;
  if (remote &&
      ::SendMessageTimeoutW(bar, SB_GETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(remote),
                            SMTO_ABORTIFHUNG, 10000, &result) &&
      ::ReadProcessMemory(process, remote, text.data(), Capacity * sizeof(wchar_t), nullptr)) {
    text.resize(std::wcslen(text.c_str()));
  } else {
    text = L"<unreadable>";
  }
  if (remote) ::VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  ::CloseHandle(process);
  return text;
}

void PressKeys(std::initializer_list<WORD> keys) {
  std::vector<INPUT> inputs;
  for (const WORD key : keys) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    inputs.push_back(input);
  }
  for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = *key;
    input.ki.dwFlags = KEYEVENTF_KEYUP;
    inputs.push_back(input);
  }
  ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  std::this_thread::sleep_for(200ms);
}
