// A hex editor on a headless window with a document in it, for the tests of
// the grid, the mapping, the selection and the cell rules. The document is
// made the way loading makes it: a fresh working file, then a new layout.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "hexeditor/hexeditor.h"
#include "platform/headless/headless_host.h"

namespace grid_test {

// Bytes 0, 1, 2, ... (modulo 256), so a byte's value tells its position.
inline std::vector<std::uint8_t> CountingBytes(int count) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  return bytes;
}

inline void LoadDocument(THexEditor& hex, const std::vector<std::uint8_t>& bytes) {
  hex.WorkingFile = TFileStream::Open(hex.WorkingFileName, TFileStream::TOpenMode::CreateExclusive);
  if (!bytes.empty()) hex.WorkingFile->WriteAt(0, bytes.data(), bytes.size());
  hex.UpdateGridSize();
}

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
    hex.InsertMode = true;
    hex.SetAllowInsertMode(true);
    ASSERT_TRUE(hex.InsertModeActive());
  }

  THeadlessHost host;
  THexEditor hex{host};
};

}  // namespace grid_test
