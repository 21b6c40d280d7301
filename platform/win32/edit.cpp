/*
 * Reads and writes a system EDIT window's text, converting between its UTF-16 and the program's
 * UTF-8.
 */
#include "platform/win32/edit.h"

#include "platform/system/win32/unicode.h"

std::string TEdit::Text() const {
  const int length = ::GetWindowTextLengthW(FWindow);
  // One extra slot holds the null; the string is cut back to the count actually copied.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = ::GetWindowTextW(FWindow, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied));
  return Utf8FromWide(text);
}

void TEdit::SetText(const std::string& text) { ::SetWindowTextW(FWindow, WideFromUtf8(text).c_str()); }
