// A visible THexEditor in a real window, selected by dragging the mouse over
// it with real input; the selection is read back from the window's caption.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "program_under_test.h"

namespace {

constexpr int BytesPerLine = 16;

struct TEditorState {
  int SelStart = -2, SelEnd = -2, CharWidth = 0, RowHeight = 0, OffsetChars = 0;
};

TEditorState ReadState(HWND frame) {
  TEditorState state;
  std::swscanf(WindowText(frame).c_str(), L"Hex editor %d %d %d %d %d", &state.SelStart, &state.SelEnd,
               &state.CharWidth, &state.RowHeight, &state.OffsetChars);
  return state;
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

}  // namespace

int main(int argc, char** argv) { return RunProgramTests(argc, argv, "hexeditor_window.exe"); }
