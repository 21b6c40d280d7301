#include "platform/system/code_pages/code_pages.h"

namespace {
const TCodePages* SelectedCodePages = nullptr;
}  // namespace

const TCodePages& CodePages() { return SelectedCodePages ? *SelectedCodePages : PlatformCodePages(); }

void SetCodePages(const TCodePages* pages) { SelectedCodePages = pages; }

std::optional<std::uint8_t> TCodePages::TypedCharToAnsi(char32_t character) const {
  if ((character >= 0xD800 && character <= 0xDFFF) || character == 0xFFFD) return std::nullopt;
  // One key press at a time: a scan of the 256 codes costs nothing here.
  for (int code = 0; code < 256; ++code)
    if (AnsiToUnicode(static_cast<std::uint8_t>(code)) == character) return static_cast<std::uint8_t>(code);
  return std::nullopt;
}
