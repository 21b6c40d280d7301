// Window message numbers and virtual-key codes as the control sees them.
// The values are those of the Windows message queue, so the Win32 host can
// pass messages through unchanged; the names differ from the system headers
// on purpose, because host files include those headers too.
#pragma once

#include <cstdint>

struct TMessage {
  std::uint32_t Msg = 0;
  std::uintptr_t WParam = 0;
  std::intptr_t LParam = 0;
  std::intptr_t Result = 0;
};

namespace msg {
constexpr std::uint32_t SetFocus = 0x0007;
constexpr std::uint32_t KillFocus = 0x0008;
constexpr std::uint32_t Char = 0x0102;
constexpr std::uint32_t HScroll = 0x0114;
constexpr std::uint32_t VScroll = 0x0115;
constexpr std::uint32_t User = 0x0400;
}  // namespace msg

namespace vk {
constexpr int LButton = 0x01;
constexpr int RButton = 0x02;
constexpr int MButton = 0x04;
constexpr int Back = 0x08;
constexpr int Tab = 0x09;
constexpr int Return = 0x0D;
constexpr int Shift = 0x10;
constexpr int Control = 0x11;
constexpr int Menu = 0x12;  // Alt
constexpr int Prior = 0x21;
constexpr int Next = 0x22;
constexpr int End = 0x23;
constexpr int Home = 0x24;
constexpr int Left = 0x25;
constexpr int Up = 0x26;
constexpr int Right = 0x27;
constexpr int Down = 0x28;
constexpr int Insert = 0x2D;
constexpr int Delete = 0x2E;
}  // namespace vk

// Double marks the press of a double click.
enum class TShiftState : std::uint8_t { None = 0, Shift = 1, Alt = 2, Ctrl = 4, Left = 8, Double = 16 };
constexpr TShiftState operator|(TShiftState a, TShiftState b) {
  return static_cast<TShiftState>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasFlag(TShiftState set, TShiftState flag) {
  return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) != 0;
}
// Shift, Alt and Ctrl of a set, without the mouse buttons: what a key's
// modifiers are compared on.
constexpr TShiftState ModifiersOf(TShiftState set) {
  constexpr auto modifiers = static_cast<std::uint8_t>(TShiftState::Shift | TShiftState::Alt | TShiftState::Ctrl);
  return static_cast<TShiftState>(static_cast<std::uint8_t>(set) & modifiers);
}

enum class TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };
