// A hex editor in a window, driven from the keyboard as a user drives it:
// modifiers held around a key, characters typed one by one.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "editing_fixture.h"

class KeysWindow : public HexEditorWindow {
 protected:
  // Presses and releases a key with the modifiers held around it; gives back
  // the key as the control left it (0: taken).
  std::uint16_t Press(int key, TShiftState modifiers = TShiftState::None) {
    constexpr std::pair<TShiftState, int> kModifierKeys[] = {
        {TShiftState::Shift, vk::Shift}, {TShiftState::Ctrl, vk::Control}, {TShiftState::Alt, vk::Menu}};
    for (const auto& [flag, modifierKey] : kModifierKeys)
      if (HasFlag(modifiers, flag)) host.SetKeyDown(modifierKey, true);
    const std::uint16_t left = host.PressKey(key);
    host.ReleaseKey(key);
    for (const auto& [flag, modifierKey] : kModifierKeys)
      if (HasFlag(modifiers, flag)) host.SetKeyDown(modifierKey, false);
    return left;
  }

  void Type(std::string_view text) {
    for (char character : text) host.TypeChar(character);
  }

  // The caret onto a cell, through the cell rules.
  void Place(TGridCoord cell) { hex.MoveColRow(cell.X, cell.Y, true, true); }

  void EnterInsertMode() {
    hex.SetAllowInsertMode(true);
    Press(vk::Insert);
    ASSERT_TRUE(hex.InsertModeActive());
  }

  Bytes8 Content() { return hex.GetBytes(0, hex.DataSize()); }
};
