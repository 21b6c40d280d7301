// Text the user typed or pasted, as the ANSI bytes the control's character
// sets start from. There is one rule everywhere: a character the ANSI code
// page cannot hold is refused, naming it and its position, and never
// replaced by a look-alike or "?" (a search for a look-alike finds the wrong
// bytes, and a write of one stores them).
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct TAnsiText {
  std::string Text;
  // What to tell the user when a character has no ANSI code.
  std::string Error;
  bool Valid() const { return Error.empty(); }
};

// The character an ANSI code stands for, as UTF-8 for a message.
std::string Utf8OfAnsi(char code);

// UTF-8 as the program's dialogs give it.
TAnsiText AnsiFromUtf8(std::string_view utf8);
// UTF-16 as the clipboard gives it; a lone surrogate is refused too.
TAnsiText AnsiFromUtf16(std::u16string_view utf16);

// UTF-8 as UTF-16 code units; nothing for a broken sequence or an encoded surrogate.
std::optional<std::u16string> Utf16FromUtf8(std::string_view utf8);
