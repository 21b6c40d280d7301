#include "hexedit_driver.h"

// After windows.h, which it needs.
#include <commctrl.h>

#include <cwchar>
#include <fstream>
#include <iterator>

std::wstring RemoteStatusText(HWND bar, int part) {
  // The bar writes the text into memory of its own process.
  DWORD processId = 0;
  ::GetWindowThreadProcessId(bar, &processId);
  const HANDLE process = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
  if (!process) return L"<no process>";
  constexpr std::size_t Capacity = 1024;
  void* remote = ::VirtualAllocEx(process, nullptr, Capacity * sizeof(wchar_t), MEM_COMMIT, PAGE_READWRITE);
  std::wstring text(Capacity, L'\0');
  DWORD_PTR result = 0;
  const bool read = remote &&
                    ::SendMessageTimeoutW(bar, SB_GETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(remote),
                                          SMTO_ABORTIFHUNG, 10000, &result) &&
                    ::ReadProcessMemory(process, remote, text.data(), Capacity * sizeof(wchar_t), nullptr);
  text = read ? std::wstring(text.c_str()) : L"<unreadable>";
  if (remote) ::VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  ::CloseHandle(process);
  return text;
}

namespace {

INPUT KeyInput(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

INPUT MouseInput(DWORD flags, POINT screen = {}) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  input.mi.dx = MulDiv(screen.x, 65535, ::GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = MulDiv(screen.y, 65535, ::GetSystemMetrics(SM_CYSCREEN) - 1);
  return input;
}

void Send(std::vector<INPUT>& inputs) {
  ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

}  // namespace

void PressKeysTogether(std::initializer_list<WORD> keys) {
  std::vector<INPUT> inputs;
  for (const WORD key : keys) inputs.push_back(KeyInput(key, false));
  for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) inputs.push_back(KeyInput(*key, true));
  Send(inputs);
}

void ClickAt(HWND window, POINT client, std::initializer_list<WORD> held) {
  ::ClientToScreen(window, &client);
  std::vector<INPUT> inputs;
  for (const WORD key : held) inputs.push_back(KeyInput(key, false));
  inputs.push_back(MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, client));
  inputs.push_back(MouseInput(MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, client));
  inputs.push_back(MouseInput(MOUSEEVENTF_LEFTUP | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, client));
  for (auto key = std::rbegin(held); key != std::rend(held); ++key) inputs.push_back(KeyInput(*key, true));
  Send(inputs);
}

TFileBytes ReadFileBytes(const std::wstring& name) {
  std::ifstream in(name.c_str(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::wstring& name, const TFileBytes& bytes) {
  std::ofstream out(name.c_str(), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::wstring OffsetWords(int offset) {
  wchar_t text[64];
  std::swprintf(text, 64, L"0x%X (%d)", offset, offset);
  return text;
}
