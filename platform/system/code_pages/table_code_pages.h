// Code pages held as 256-entry tables, indexed by the source byte. The
// portable build ships them generated; the Windows build fills them once from
// the system's own conversions.
#pragma once

#include <array>
#include <cstdint>

#include "platform/system/code_pages/code_pages.h"

struct TCodePageTables {
  std::array<std::uint8_t, 256> OemToAnsiTable;
  std::array<std::uint8_t, 256> AnsiToOemTable;
  std::array<std::uint8_t, 256> AnsiLowerCaseTable;
  std::array<char32_t, 256> AnsiToUnicodeTable;
};

class TTableCodePages final : public TCodePages {
 public:
  explicit TTableCodePages(const TCodePageTables& tables);

  std::uint8_t OemCodeToAnsi(std::uint8_t code) const override { return FTables.OemToAnsiTable[code]; }
  std::uint8_t AnsiCodeToOem(std::uint8_t code) const override { return FTables.AnsiToOemTable[code]; }
  void AnsiToOemBuffer(const std::uint8_t* source, std::uint8_t* dest, std::size_t count) const override;
  void AnsiLowerCase(std::uint8_t* text, std::size_t count) const override;
  char32_t AnsiToUnicode(std::uint8_t code) const override { return FTables.AnsiToUnicodeTable[code]; }

  const TCodePageTables& Tables() const { return FTables; }

 private:
  TCodePageTables FTables;
  // The 7-bit half folds exactly A-Z onto a-z, so runs of 7-bit text can be
  // folded eight bytes at a time.
  bool FPlainAsciiFold = false;
};
