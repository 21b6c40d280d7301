/*
 * Helpers that let the tests drive hexedit.exe from outside. They send keyboard and mouse input
 * through SendInput, read and write test files as raw bytes, and format offsets the way the
 * program shows them. HexEditTest starts, focuses and closes the program. StartProgram must run
 * first: it sets program, frame and statusBar, which Focus, Quit, QuitWithoutSaving and
 * StatusBecomes all use. Waits poll through Eventually or the program's WaitForWindow, and a fixed
 * pause follows only each click.
 */
#include "hexedit_driver.h"
// After windows.h, which it needs.
#include <commctrl.h>

#include <cwchar>
#include <fstream>
#include <iterator>
#include <thread>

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
  // Converts screen pixels to the 0 to 65535 range that MOUSEEVENTF_ABSOLUTE expects: on a screen
  // 1920 pixels wide, x 0 maps to 0 and x 1919 maps to 65535.
  input.mi.dx = MulDiv(screen.x, 65535, ::GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = MulDiv(screen.y, 65535, ::GetSystemMetrics(SM_CYSCREEN) - 1);
  return input;
}

}  // namespace

void ClickAt(HWND window, POINT client, std::initializer_list<WORD> held) {
  ::ClientToScreen(window, &client);
  // A second press at the same point within the double-click time would be
  // a double click, which selects nothing: each call makes a click of its own.
  static DWORD lastClickTick = 0;
  static POINT lastClickPoint{-1, -1};
  if (client.x == lastClickPoint.x && client.y == lastClickPoint.y) {
    // The unsigned subtraction stays correct across a wrap of the tick count.
    const DWORD since = ::GetTickCount() - lastClickTick;
    const DWORD doubleClickTime = ::GetDoubleClickTime();
    // For example, with a 500 ms double-click time and a click 200 ms ago, this sleeps 350 ms,
    // just past the window.
    if (since <= doubleClickTime) ::Sleep(doubleClickTime - since + 50);
  }
  std::vector<INPUT> inputs;
  for (const WORD key : held) inputs.push_back(KeyInput(key, false));
  inputs.push_back(MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, client));
  inputs.push_back(MouseInput(MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, client));
  inputs.push_back(MouseInput(MOUSEEVENTF_LEFTUP | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, client));
  // Held keys are released in reverse order, so a modifier such as Shift stays down through both
  // mouse events.
  for (auto key = std::rbegin(held); key != std::rend(held); ++key) inputs.push_back(KeyInput(*key, true));
  ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  lastClickTick = ::GetTickCount();
  lastClickPoint = client;
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

TBytes BytesOf(std::string_view text) { return {text.begin(), text.end()}; }

TBytes ReadBytes(const std::wstring& name) {
  std::ifstream in(name.c_str(), std::ios::binary);
  // A file that cannot be opened yields no bytes rather than an error.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::wstring& name, const TBytes& bytes) {
  std::ofstream out(name.c_str(), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

HWND TypeIntoGoTo(const TProgramUnderTest& program, const std::wstring& text) {
  constexpr int FirstFormLineId = 201;
  PressKeys({VK_CONTROL, 'G'});
  const HWND dialog = program.WaitForWindow(L"Go To");
  if (!dialog) return nullptr;
  ::SetDlgItemTextW(dialog, FirstFormLineId, text.c_str());
  ClickButton(::GetDlgItem(dialog, IDOK));
  return dialog;
}

std::wstring OffsetWords(int offset) {
  wchar_t text[64];
  // For example, 0x45 becomes "0x45 (69)", the form used in the status bar and in list rows.
  std::swprintf(text, 64, L"0x%X (%d)", offset, offset);
  return text;
}

std::string Narrow(const std::wstring& text) {
  std::string narrow;
  // Any character outside ASCII becomes '?', so failure messages stay printable.
  for (const wchar_t c : text) narrow += c < 128 ? static_cast<char>(c) : '?';
  return narrow;
}

void HexEditTest::StartProgram(const std::wstring& arguments, const std::wstring& caption) {
  program = std::make_unique<TProgramUnderTest>(ProgramPath, arguments);
  frame = program->WaitForWindow(caption);
  ASSERT_NE(frame, nullptr) << "no window \"" << std::string(caption.begin(), caption.end()) << "\"";
  statusBar = ChildOfClass(frame, STATUSCLASSNAMEW);
  ASSERT_NE(statusBar, nullptr);
  Focus();
}

void HexEditTest::Focus() const {
  ::SetForegroundWindow(frame);
  Eventually([&] { return ::GetForegroundWindow() == frame; });
}

void HexEditTest::Quit() {
  ::PostMessageW(frame, WM_CLOSE, 0, 0);
  // Quit expects the program to close with exit code 0 and no question, so the document must be
  // unmodified when it is called.
  ASSERT_EQ(program->WaitForExit(), 0u);
  program.reset();
}

void HexEditTest::QuitWithoutSaving() {
  ::PostMessageW(frame, WM_CLOSE, 0, 0);
  // The question about unsaved changes is a box captioned "Hex Editor"; answering No discards the
  // edits.
  const HWND question = program->WaitForWindow(L"Hex Editor");
  ASSERT_NE(question, nullptr) << "no question about the changes";
  ClickButton(::GetDlgItem(question, IDNO));
  EXPECT_EQ(program->WaitForExit(), 0u);
  program.reset();
}

bool HexEditTest::StatusBecomes(int part, const std::wstring& text) const {
  return Eventually([&] { return Status(part) == text; });
}
