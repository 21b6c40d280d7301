// Small value types shared by the control, its grid base and the hosts.
// Nothing here knows about a window system.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

// 0x00BBGGRR for a plain colour; top byte 0x80 names a system colour by index.
using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clSystemColor = 0x80000000;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clHighlight = clSystemColor | 13;
constexpr TColor clHighlightText = clSystemColor | 14;

constexpr bool IsSystemColor(TColor color) { return (color & 0xFF000000u) == clSystemColor; }

struct TPoint {
  int X = 0;
  int Y = 0;
  bool operator==(const TPoint&) const = default;
};

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
  bool operator==(const TRect&) const = default;
};

// The base of everything that can be the Sender of an event.
class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* sender)>;

// Argument errors of the control carry a short English message and are raised
// before anything changes; callers (and the application's error box) show it.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

enum class TCursor : std::int8_t { crDefault = 0, crArrow = -2, crIBeam = -4, crHourGlass = -11 };
using enum TCursor;

constexpr std::uint8_t DEFAULT_CHARSET_VALUE = 1;
constexpr std::uint8_t EASTEUROPE_CHARSET_VALUE = 238;

// What the font mapper should prefer when the named face is missing.
enum class TFontPitch : std::uint8_t { fpDefault, fpFixed, fpVariable };
using enum TFontPitch;

struct TFont {
  std::string Name = "MS Sans Serif";
  int Height = -11;  // negative: character height in pixels at 96 dpi, as stored in forms
  TColor Color = clWindowText;
  std::uint8_t Charset = DEFAULT_CHARSET_VALUE;
  bool Bold = false;
  TFontPitch Pitch = fpDefault;
  int Size() const { return (-Height * 72 + 48) / 96; }
  void SetSize(int points) { Height = -(points * 96 + 36) / 72; }
  bool operator==(const TFont&) const = default;
};
