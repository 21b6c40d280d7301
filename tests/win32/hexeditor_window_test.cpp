// A visible THexEditor in a real window, driven with real mouse and keyboard
// input; the selection is read back from the window's caption, the edited
// bytes from the file the window saves on closing.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <numeric>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "program_under_test.h"

namespace {

constexpr int BytesPerLine = 16;

struct TEditorState {
  int SelStart = -2, SelEnd = -2, CharWidth = 0, RowHeight = 0, OffsetChars = 0;
  int Col = -1, Row = -1, OkPresses = -1, DoubleClicks = -1, DataSize = -1, InsertMode = -1;
  int TopRow = -1, LeftCol = -1;
};

TEditorState ReadState(HWND frame) {
  TEditorState state;
  std::swscanf(WindowText(frame).c_str(), L"Hex editor %d %d %d %d %d %d %d %d %d %d %d %d %d", &state.SelStart,
               &state.SelEnd, &state.CharWidth, &state.RowHeight, &state.OffsetChars, &state.Col, &state.Row,
               &state.OkPresses, &state.DoubleClicks, &state.DataSize, &state.InsertMode, &state.TopRow,
               &state.LeftCol);
  return state;
}

// The window that has the keyboard focus in the program of frame.
HWND FocusOf(HWND frame) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(frame, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

// The keys of the navigation block, apart from those of the numeric keypad.
bool IsExtendedKey(WORD key) {
  switch (key) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_INSERT:
    case VK_DELETE:
      return true;
    default:
      return false;
  }
}

// Presses and releases a key, with the modifier keys held around it.
void SendKey(WORD key, std::initializer_list<WORD> held = {}) {
  INPUT inputs[8]{};
  UINT count = 0;
  const auto add = [&](WORD virtualKey, DWORD flags) {
    inputs[count].type = INPUT_KEYBOARD;
    inputs[count].ki.wVk = virtualKey;
    inputs[count].ki.dwFlags = flags | (IsExtendedKey(virtualKey) ? KEYEVENTF_EXTENDEDKEY : 0);
    ++count;
  };
  for (WORD modifier : held) add(modifier, 0);
  add(key, 0);
  add(key, KEYEVENTF_KEYUP);
  for (auto modifier = std::rbegin(held); modifier != std::rend(held); ++modifier) add(*modifier, KEYEVENTF_KEYUP);
  ::SendInput(count, inputs, sizeof(INPUT));
  std::this_thread::sleep_for(300ms);
}

// Types letters and digits, each with its own key.
void SendText(std::string_view text) {
  for (char character : text) SendKey(static_cast<WORD>(character >= 'a' ? character - 'a' + 'A' : character));
}

// Types characters as a keyboard of any layout delivers them to a Unicode
// window: one UTF-16 character per key press (VK_PACKET).
void SendUnicodeText(std::wstring_view text) {
  for (const wchar_t character : text) {
    INPUT inputs[2]{};
    for (int i = 0; i < 2; ++i) {
      inputs[i].type = INPUT_KEYBOARD;
      inputs[i].ki.wScan = character;
      inputs[i].ki.dwFlags = KEYEVENTF_UNICODE | (i == 1 ? KEYEVENTF_KEYUP : 0);
    }
    ::SendInput(2, inputs, sizeof(INPUT));
    std::this_thread::sleep_for(150ms);
  }
}

// Letters with Shift held around each, as upper-case letters are typed.
void SendShiftedText(std::string_view text) {
  for (char character : text) SendKey(static_cast<WORD>(character), {VK_SHIFT});
}

// The middle of the first hex digit of a byte, in the editor's client
// coordinates: offset and marker columns, then two digit columns per byte,
// the second of every pair of bytes twice as wide.
POINT HexCellCentre(const TEditorState& state, int position) {
  const int firstColumn = 2 + 2 * (position % BytesPerLine);
  int x = state.OffsetChars * state.CharWidth + state.CharWidth;
  for (int column = 2; column < firstColumn; ++column) x += column % 4 == 1 ? 2 * state.CharWidth : state.CharWidth;
  const int row = position / BytesPerLine;
  return {x + state.CharWidth / 2, row * state.RowHeight + state.RowHeight / 2};
}

void SendMouse(DWORD flags, POINT screen = {}) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  if (flags & MOUSEEVENTF_ABSOLUTE) {
    input.mi.dx = MulDiv(screen.x, 65535, ::GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(screen.y, 65535, ::GetSystemMetrics(SM_CYSCREEN) - 1);
  }
  ::SendInput(1, &input, sizeof input);
  std::this_thread::sleep_for(150ms);
}

class HexEditorWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document = L"C:\\korvane-hexeditor-drag.bin";
    std::ofstream out(document.c_str(), std::ios::binary | std::ios::trunc);
    for (int i = 0; i < 256; ++i) out.put(static_cast<char>(i));
  }
  void TearDown() override { ::DeleteFileW(document.c_str()); }

  void WriteDocument(const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(document.c_str(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  // What a program started with /save left in the document once it closed.
  std::vector<std::uint8_t> SavedDocument(TProgramUnderTest& program, HWND frame) {
    ::PostMessageW(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(), 0u) << "the document was not saved";
    std::ifstream saved(document.c_str(), std::ios::binary);
    return {std::istreambuf_iterator<char>(saved), std::istreambuf_iterator<char>()};
  }

  // The editor's window, focused, in a started program.
  struct TStarted {
    HWND Frame = nullptr;
    HWND Editor = nullptr;
  };
  static TStarted Start(TProgramUnderTest& program) {
    TStarted started;
    started.Frame = program.WaitForWindowStartingWith(L"Hex editor ");
    if (!started.Frame) return started;
    started.Editor = ChildOfClass(started.Frame, L"KorvaneControl");
    ::SetForegroundWindow(started.Frame);
    for (int attempt = 0; attempt < 50 && FocusOf(started.Frame) != started.Editor; ++attempt)
      std::this_thread::sleep_for(100ms);
    return started;
  }

  POINT ScreenPoint(HWND editor, const TEditorState& state, int position) {
    POINT point = HexCellCentre(state, position);
    ::ClientToScreen(editor, &point);
    return point;
  }

  // Drags from one byte's cell to another's with the left button held.
  void Drag(HWND editor, const TEditorState& state, int from, int to) {
    const auto screen = [&](int position) {
      POINT point = HexCellCentre(state, position);
      ::ClientToScreen(editor, &point);
      return point;
    };
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, screen(from));
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    // Through an intermediate cell, as a hand does.
    const int middle = (from + to) / 2;
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, screen(middle));
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, screen(to));
    SendMouse(MOUSEEVENTF_LEFTUP);
  }

  // Waits until the caption reports this selection.
  static TEditorState WaitForSelection(HWND frame, int start, int end) {
    TEditorState state;
    for (int attempt = 0; attempt < 100; ++attempt) {
      state = ReadState(frame);
      if (state.SelStart == start && state.SelEnd == end) break;
      std::this_thread::sleep_for(100ms);
    }
    return state;
  }

  std::wstring document;
};

// On a dialog-style form, Tab, Shift+Tab and Enter belong to the editor
// while its grid takes Tab; without goTabs they are the dialog's again.
TEST_F(HexEditorWindowTest, TabAndEnterStayInTheControlWithGoTabs) {
  struct Case {
    const wchar_t* options;
    bool keysStay;
  };
  constexpr Case kCases[] = {{L"", true}, {L" /notabs", false}};
  for (const Case& c : kCases) {
    TProgramUnderTest program(ProgramPath, L"\"" + document + L"\"" + c.options);
    const TStarted started = Start(program);
    ASSERT_NE(started.Frame, nullptr) << "no hex editor window";
    ASSERT_EQ(FocusOf(started.Frame), started.Editor) << "the editor starts with the focus";

    SendKey(VK_TAB);
    EXPECT_EQ(FocusOf(started.Frame) == started.Editor, c.keysStay) << "Tab" << c.options;
    if (c.keysStay) {
      SendKey(VK_TAB, {VK_SHIFT});
      EXPECT_EQ(FocusOf(started.Frame), started.Editor) << "Shift+Tab";
      SendKey(VK_RETURN);
      EXPECT_EQ(FocusOf(started.Frame), started.Editor) << "Enter";
      EXPECT_EQ(ReadState(started.Frame).OkPresses, 0) << "Enter pressed the default button";
    } else {
      // Back with Shift+Tab from the button, then Enter is the default button's.
      SendKey(VK_TAB, {VK_SHIFT});
      EXPECT_EQ(FocusOf(started.Frame), started.Editor) << "Shift+Tab";
      SendKey(VK_RETURN);
      EXPECT_EQ(ReadState(started.Frame).OkPresses, 1) << "Enter reaches the dialog";
    }
    ::PostMessageW(started.Frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(), 0u);
  }
}

// A double-click raises OnDblClick; moving on with the button still held
// from its second press drags nothing: the caret stays and nothing is selected.
TEST_F(HexEditorWindowTest, DoubleClickRaisesTheEventAndStartsNoDrag) {
  TProgramUnderTest program(ProgramPath, L"\"" + document + L"\"");
  const TStarted started = Start(program);
  ASSERT_NE(started.Frame, nullptr) << "no hex editor window";
  const TEditorState layout = ReadState(started.Frame);
  ASSERT_GT(layout.CharWidth, 0);

  SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, ScreenPoint(started.Editor, layout, 5));
  SendMouse(MOUSEEVENTF_LEFTDOWN);
  SendMouse(MOUSEEVENTF_LEFTUP);
  SendMouse(MOUSEEVENTF_LEFTDOWN);
  SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, ScreenPoint(started.Editor, layout, 21));
  SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, ScreenPoint(started.Editor, layout, 37));
  SendMouse(MOUSEEVENTF_LEFTUP);

  TEditorState state;
  for (int attempt = 0; attempt < 50; ++attempt) {
    state = ReadState(started.Frame);
    if (state.DoubleClicks == 1) break;
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_EQ(state.DoubleClicks, 1);
  EXPECT_EQ(state.Col, 12) << "byte 5's first digit";
  EXPECT_EQ(state.Row, 0);
  EXPECT_EQ(state.SelStart, -1);
  EXPECT_EQ(state.SelEnd, -1);

  ::PostMessageW(started.Frame, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.WaitForExit(), 0u);
}

TEST_F(HexEditorWindowTest, DraggingSelectsForwardsAndBackwardsOverTheAnchor) {
  TProgramUnderTest program(ProgramPath, L"\"" + document + L"\"");
  HWND frame = program.WaitForWindowStartingWith(L"Hex editor ");
  ASSERT_NE(frame, nullptr) << "no hex editor window";
  HWND editor = ChildOfClass(frame, L"KorvaneControl");
  ASSERT_NE(editor, nullptr);
  ::SetForegroundWindow(frame);
  const TEditorState layout = ReadState(frame);
  ASSERT_GT(layout.CharWidth, 0);
  ASSERT_GT(layout.RowHeight, 0);
  EXPECT_EQ(layout.SelStart, -1);

  Drag(editor, layout, 5, 37);
  TEditorState state = WaitForSelection(frame, 5, 37);
  EXPECT_EQ(state.SelStart, 5);
  EXPECT_EQ(state.SelEnd, 37);

  // A new drag starts a new selection; ending before its anchor selects backwards.
  Drag(editor, layout, 40, 3);
  state = WaitForSelection(frame, 3, 40);
  EXPECT_EQ(state.SelStart, 3);
  EXPECT_EQ(state.SelEnd, 40);

  ::PostMessageW(frame, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.WaitForExit(), 0u);
}

// Typing, the Insert key, Backspace, a marker, Shift+arrow and a mouse drag,
// each through real input; the window saves the document on closing, and
// its bytes must be what the same edits make of a plain vector.
TEST_F(HexEditorWindowTest, TypingAndEditingKeysChangeTheDocument) {
  TProgramUnderTest program(ProgramPath, L"\"" + document + L"\" /save");
  const TStarted started = Start(program);
  ASSERT_NE(started.Frame, nullptr) << "no hex editor window";
  ASSERT_EQ(FocusOf(started.Frame), started.Editor);
  const TEditorState layout = ReadState(started.Frame);
  ASSERT_GT(layout.CharWidth, 0);
  std::vector<std::uint8_t> expected(256);
  std::iota(expected.begin(), expected.end(), std::uint8_t{0});

  // Overwrite: two digits set byte 0; Tab to the characters of byte 1.
  SendText("ab");
  SendKey(VK_TAB);
  SendText("xy");
  expected[0] = 0xAB;
  expected[1] = 'x';
  expected[2] = 'y';
  // Back to the hex pane at byte 3; insert mode inserts two bytes before it,
  // Backspace takes the second away again.
  SendKey(VK_TAB);
  SendKey(VK_INSERT);
  EXPECT_EQ(ReadState(started.Frame).InsertMode, 1);
  SendText("1234");
  SendKey(VK_BACK);
  expected.insert(expected.begin() + 3, 0x12);
  SendKey(VK_INSERT);
  EXPECT_EQ(ReadState(started.Frame).InsertMode, 0);

  // A marker on row 2, set there and jumped to from row 0: the digit lands
  // on the row's first byte.
  SendKey(VK_DOWN);
  SendKey(VK_DOWN);
  SendKey('1', {VK_CONTROL, VK_SHIFT});
  SendKey(VK_UP);
  SendKey(VK_UP);
  SendKey('1', {VK_CONTROL});
  SendText("c");
  expected[32] = static_cast<std::uint8_t>(0xC0 | (expected[32] & 0x0F));

  // Shift+Right from the second digit of byte 32 selects 32 to 34.
  for (int step = 0; step < 3; ++step) SendKey(VK_RIGHT, {VK_SHIFT});
  TEditorState state = WaitForSelection(started.Frame, 32, 34);
  EXPECT_EQ(state.SelStart, 32);
  EXPECT_EQ(state.SelEnd, 34);
  SendKey(VK_DELETE, {VK_CONTROL});
  expected.erase(expected.begin() + 32, expected.begin() + 35);

  // A drag selects 16 to 18; Ctrl+Delete removes them.
  Drag(started.Editor, layout, 16, 18);
  state = WaitForSelection(started.Frame, 16, 18);
  EXPECT_EQ(state.SelStart, 16);
  EXPECT_EQ(state.SelEnd, 18);
  SendKey(VK_DELETE, {VK_CONTROL});
  expected.erase(expected.begin() + 16, expected.begin() + 19);

  for (int attempt = 0; attempt < 50 && ReadState(started.Frame).DataSize != static_cast<int>(expected.size());
       ++attempt)
    std::this_thread::sleep_for(100ms);
  ::PostMessageW(started.Frame, WM_CLOSE, 0, 0);
  ASSERT_EQ(program.WaitForExit(), 0u) << "the document was not saved";
  std::ifstream saved(document.c_str(), std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(saved), std::istreambuf_iterator<char>()};
  EXPECT_EQ(bytes, expected);
}

// The letters of a Czech user, typed as the keyboard delivers them to the
// control's Unicode window: each is stored as its code in the ANSI code page
// the program runs with, and one the page lacks is dropped, not truncated to
// another letter. In the hex pane none of them is a digit.
TEST_F(HexEditorWindowTest, TypedLettersAreStoredAsTheAnsiCodePageHasThem) {
  const std::wstring letters = L"€šřžůčěďŘ";
  const UINT codePage = ::GetACP();
  std::vector<std::uint8_t> typed;
  if (codePage == 1252)
    typed = {0x80, 0x9A, 0x9E};
  else if (codePage == 1250)
    typed = {0x80, 0x9A, 0xF8, 0x9E, 0xF9, 0xE8, 0xEC, 0xEF, 0xD8};
  else
    FAIL() << "run in code page 1252 or 1250, not " << codePage;
  WriteDocument(std::vector<std::uint8_t>(64, '.'));
  TProgramUnderTest program(ProgramPath, L"\"" + document + L"\" /save");
  const TStarted started = Start(program);
  ASSERT_NE(started.Frame, nullptr) << "no hex editor window";
  ASSERT_EQ(FocusOf(started.Frame), started.Editor);

  SendUnicodeText(letters);  // hex pane, overwrite
  SendKey(VK_TAB);
  SendUnicodeText(letters);  // characters, overwrite
  SendKey(VK_INSERT);
  SendUnicodeText(letters);  // characters, insert
  SendKey(VK_TAB);
  SendUnicodeText(letters);  // hex pane, insert

  std::vector<std::uint8_t> expected(64, '.');
  std::copy(typed.begin(), typed.end(), expected.begin());
  expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(typed.size()), typed.begin(), typed.end());
  EXPECT_EQ(SavedDocument(program, started.Frame), expected) << "code page " << codePage;
}

// Upper-case letters come with Shift held, and Shift starts selecting; yet
// each typed character is stored, in insert and in overwrite mode.
TEST_F(HexEditorWindowTest, LettersTypedWithShiftAreAllStored) {
  std::vector<std::uint8_t> bytes{0x41, 0x42, 0x00};
  bytes.resize(32, 0x2E);
  WriteDocument(bytes);
  TProgramUnderTest program(ProgramPath, L"\"" + document + L"\" /save");
  const TStarted started = Start(program);
  ASSERT_NE(started.Frame, nullptr) << "no hex editor window";
  ASSERT_EQ(FocusOf(started.Frame), started.Editor);

  SendKey(VK_INSERT);
  SendShiftedText("AABBCCDD");
  SendKey(VK_TAB);
  SendShiftedText("XYZW");
  // Overwrite from the byte the caret stayed on, 0x41, now at 8.
  SendKey(VK_INSERT);
  SendKey(VK_TAB);
  SendShiftedText("EEFF");
  SendKey(VK_TAB);
  SendShiftedText("QR");

  std::vector<std::uint8_t> expected = bytes;
  const std::uint8_t typed[] = {0xAA, 0xBB, 0xCC, 0xDD, 'X', 'Y', 'Z', 'W', 0xEE, 0xFF, 'Q', 'R'};
  expected.insert(expected.begin(), std::begin(typed), std::begin(typed) + 8);
  std::copy(std::begin(typed) + 8, std::end(typed), expected.begin() + 8);
  EXPECT_EQ(SavedDocument(program, started.Frame), expected);
}

// A document of more rows than a 16-bit scroll position holds: dragging a
// scroll bar's thumb moves the view with it while the button is held, and
// the view stays where the thumb was let go.
TEST_F(HexEditorWindowTest, TheViewFollowsADraggedScrollBarThumb) {
  constexpr LONGLONG Size = 200LL * 1024 * 1024;
  {
    HANDLE file = ::CreateFileW(document.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    LARGE_INTEGER end{};
    end.QuadPart = Size;
    const bool sized = ::SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && ::SetEndOfFile(file);
    ::CloseHandle(file);
    ASSERT_TRUE(sized);
  }
  struct Case {
    const wchar_t* options;
    bool vertical;
  };
  for (const Case c : {Case{L"", true}, Case{L" /narrow", false}}) {
    TProgramUnderTest program(ProgramPath, L"\"" + document + L"\"" + c.options);
    const TStarted started = Start(program);
    ASSERT_NE(started.Frame, nullptr) << "no hex editor window";
    const TEditorState layout = ReadState(started.Frame);
    ASSERT_EQ(layout.DataSize, Size);
    ASSERT_EQ(c.vertical ? layout.TopRow : layout.LeftCol, c.vertical ? 0 : 2);

    // The bar lies beside (or below) the client area; its thumb starts at
    // the trough's beginning, right after the arrow button.
    RECT client{};
    ::GetClientRect(started.Editor, &client);
    POINT origin{0, 0};
    ::ClientToScreen(started.Editor, &origin);
    const int arrow = ::GetSystemMetrics(c.vertical ? SM_CYVSCROLL : SM_CXHSCROLL);
    const int thickness = ::GetSystemMetrics(c.vertical ? SM_CXVSCROLL : SM_CYHSCROLL);
    const int length = c.vertical ? client.bottom : client.right;
    const int across = (c.vertical ? origin.x + client.right : origin.y + client.bottom) + thickness / 2;
    const int troughStart = (c.vertical ? origin.y : origin.x) + arrow;
    const int trough = length - 2 * arrow;
    const auto at = [&](int along) { return c.vertical ? POINT{across, along} : POINT{along, across}; };
    const auto first = [&](const TEditorState& state) { return c.vertical ? state.TopRow : state.LeftCol - 2; };

    // Where the view is once it has been still for a moment.
    const auto settled = [&] {
      int seen = -1;
      for (int attempt = 0; attempt < 50; ++attempt) {
        std::this_thread::sleep_for(100ms);
        const int now = first(ReadState(started.Frame));
        if (now == seen) break;
        seen = now;
      }
      return seen;
    };
    const auto pointAt = [&](int along) { SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, at(along)); };

    // One drag, grabbing the thumb 2 pixels into it: a tenth of the way,
    // half way, into the far arrow button (the thumb stops at the trough's
    // end), back to a tenth, where the button goes up.
    const int grab = troughStart + 2;
    pointAt(grab);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    pointAt(grab + trough / 10);
    const int tenth = settled();
    for (int step = 2; step <= 5; ++step) pointAt(grab + trough * step / 10);
    const int halfWay = settled();
    pointAt(grab + trough + 2);
    const int last = settled();
    pointAt(grab + trough / 10);
    const int back = settled();
    SendMouse(MOUSEEVENTF_LEFTUP);
    const int released = settled();

    const char* bar = c.vertical ? "vertical" : "horizontal";
    ASSERT_GT(last, 0) << bar << ": the view did not follow the thumb to the end";
    EXPECT_GT(tenth, 0) << bar;
    EXPECT_LT(tenth, halfWay) << bar;
    EXPECT_EQ(back, tenth) << bar << ": the view follows the thumb back";
    EXPECT_EQ(released, back) << bar << ": the view stays where the thumb was let go";
    if (c.vertical) {
      // A thumb this short leaves the view where the pointer's share says.
      EXPECT_NEAR(static_cast<double>(halfWay) / last, 0.5, 0.05) << "half way";
      EXPECT_GT(last, 0xFFFF) << "more rows than 16 bits hold";
    }
    ::PostMessageW(started.Frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(), 0u);
  }
}

}  // namespace

int main(int argc, char** argv) { return RunProgramTests(argc, argv, "hexeditor_window.exe"); }
