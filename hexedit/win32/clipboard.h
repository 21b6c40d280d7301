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

#include "hexedit/clipboard_commands.h"

class THexEditor;

// The registered name of the program's own format.
inline constexpr wchar_t OwnClipboardFormatName[] = L"Hex Editor Bytes";

// The system clipboard: the only place that opens it.
class TWin32Clipboard final : public TClipboard {
 public:
  explicit TWin32Clipboard(HWND owner) : FOwner(owner) {}
  std::string Put(THexEditor& editor, const TClipboardCopy& copy) override;
  // The program's own format first, then Unicode text, then ANSI text.
  TClipboardRead Read(const std::function<void(std::span<const std::uint8_t> block)>& takeOwnBlock) override;

 private:
  HWND FOwner;
};

// Puts text alone on the clipboard (the Checksums dialog's Copy); false when
// the clipboard did not take it.
bool PutTextOnClipboard(HWND owner, const std::string& text);
