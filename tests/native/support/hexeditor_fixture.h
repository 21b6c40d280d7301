// A hex editor on a headless window with a document in it, for the tests of
// the control: the document is loaded through the control's LoadFromFile.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "document_fixture.h"
#include "hexeditor/hexeditor.h"
#include "platform/headless/headless_host.h"

inline void LoadDocument(THexEditor& hex, std::span<const std::uint8_t> bytes) {
  ASSERT_TRUE(hex.LoadFromFile(DocumentFile(bytes)))
      << hex.LastFileError().Text << " [" << hex.LastFileError().Path << "]";
}
inline void LoadDocument(THexEditor& hex, std::string_view text) { LoadDocument(hex, Bytes(text)); }
inline void LoadDocument(THexEditor& hex, int size) { LoadDocument(hex, CountingBytes(size)); }

// The middle of a cell in view, where a user points to click it.
inline TPoint CenterOf(const THexEditor& hex, int col, int row) {
  const TRect rect = hex.CellRect(col, row);
  EXPECT_FALSE(rect.IsEmpty()) << "cell (" << col << ", " << row << ") is not in view";
  return TPoint{(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2};
}

// A window large enough for every column of a 16-byte line and 20 rows:
// 18-pixel rows, columns of 9 pixels.
constexpr TRect kRoomyClient{0, 0, 640, 360};

// A control without a window.
class HexEditorTest : public ::testing::Test {
 protected:
  void TearDown() override { InjectWriteFailure(0); }

  THeadlessHost host;
  THexEditor hex{host};
};

// A control in a window, driven as a user drives it.
class HexEditorWindow : public ::testing::Test {
 protected:
  explicit HexEditorWindow(TRect client = kRoomyClient) : host(client) { host.CreateHandle(hex); }

  void Load(int size) { LoadDocument(hex, size); }

  TGridCoord Caret() const { return TGridCoord{hex.Col(), hex.Row()}; }

  void Click(int col, int row) {
    const TPoint at = CenterOf(hex, col, row);
    host.PressMouse(TMouseButton::mbLeft, at);
    host.ReleaseMouse(TMouseButton::mbLeft, at);
  }

  // Presses on the first cell, moves over every further cell in turn and
  // releases on the last, as a hand on the mouse does.
  void Drag(std::initializer_list<TGridCoord> cells) {
    const TGridCoord* last = nullptr;
    for (const TGridCoord& cell : cells) {
      const TPoint at = CenterOf(hex, cell.X, cell.Y);
      if (!last)
        host.PressMouse(TMouseButton::mbLeft, at);
      else
        host.MoveMouse(at);
      last = &cell;
    }
    if (last) host.ReleaseMouse(TMouseButton::mbLeft, CenterOf(hex, last->X, last->Y));
  }

  void UseInsertMode() {
    hex.SetInsertMode(true);
    hex.SetAllowInsertMode(true);
    ASSERT_TRUE(hex.InsertModeActive());
  }

  THeadlessHost host;
  THexEditor hex{host};
};
