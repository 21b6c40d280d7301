// The system clipboard as the hex editor uses it: the exact bytes in a
// format of the program's own (a 32-bit little-endian count, then the
// bytes) and text beside them. Blocks are filled piece by piece straight
// from the document, so a large selection is never held twice.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "hexedit/clipboard_formats.h"

class THexEditor;

// The registered name of the program's own format.
inline constexpr wchar_t OwnClipboardFormatName[] = L"Hex Editor Bytes";

struct TClipboardCopy {
  int Position = 0;
  int Count = 0;
  bool WithBytes = true;
  // The text beside the bytes, if any.
  std::optional<TTextFormat> Text;
};

// Empties the clipboard and puts the bytes there. Empty when done;
// otherwise what to tell the user (nothing was put on the clipboard).
std::string PutOnClipboard(HWND owner, THexEditor& editor, const TClipboardCopy& copy);

enum class TClipboardContent : std::uint8_t { ccNothing, ccBytes, ccText, ccFailed };
using enum TClipboardContent;

struct TClipboardRead {
  TClipboardContent Kind = ccNothing;
  // The text in the ANSI code page.
  std::string Text;
  std::string Error;
};

// Reads the clipboard for a paste. The program's own bytes go to takeBytes
// while the clipboard is open, from its block; text comes back in the ANSI
// code page, refused rather than changed when it has characters the code
// page cannot hold.
TClipboardRead ReadClipboard(HWND owner, const std::function<void(const std::uint8_t*, int)>& takeBytes);
