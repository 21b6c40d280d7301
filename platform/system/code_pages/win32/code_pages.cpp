// The Windows build converts with the system's own code pages, so a Czech
// Windows pairs Windows-1250 with code page 852 without being told. The
// pages are single-byte, so each conversion is asked once per byte value and
// kept in a table.
#include "platform/system/code_pages/code_pages.h"

#include <windows.h>

#include "platform/system/code_pages/table_code_pages.h"

namespace {

// Codes 1 to 255; code 0 stays 0, and a leading zero could end a conversion early.
std::array<std::uint8_t, 256> AllCodes() {
  std::array<std::uint8_t, 256> codes{};
  for (int i = 0; i < 256; ++i) codes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  return codes;
}

TCodePageTables SystemTables() {
  TCodePageTables tables{};
  const std::array<std::uint8_t, 256> codes = AllCodes();
  auto* const source = reinterpret_cast<LPCSTR>(codes.data() + 1);

  ::OemToCharBuffA(source, reinterpret_cast<LPSTR>(tables.OemToAnsiTable.data() + 1), 255);
  ::CharToOemBuffA(source, reinterpret_cast<LPSTR>(tables.AnsiToOemTable.data() + 1), 255);
  tables.AnsiLowerCaseTable = codes;
  ::CharLowerBuffA(reinterpret_cast<LPSTR>(tables.AnsiLowerCaseTable.data() + 1), 255);
  for (int i = 0; i < 256; ++i) {
    const auto code = static_cast<char>(i);
    wchar_t wide = 0;
    const bool converted = ::MultiByteToWideChar(CP_ACP, 0, &code, 1, &wide, 1) == 1;
    tables.AnsiToUnicodeTable[static_cast<std::size_t>(i)] = converted ? char32_t{wide} : char32_t{0xFFFD};
  }
  return tables;
}

}  // namespace

const TCodePages& PlatformCodePages() {
  static const TTableCodePages system(SystemTables());
  return system;
}
