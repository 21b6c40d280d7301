// The portable build's code pages, from tables generated out of glibc's iconv
// by tools/generate_code_page_tables.cpp. Two pairs are available; the
// Western pair is the platform's own unless another is selected with
// SetCodePages(&PortableCodePages(...)).
//
// Best fit, for a character the other page lacks:
//   1. the same character in the other page;
//   2. otherwise glibc's transliteration when it is a single byte
//      (ANSI 0xC0 'À' gives OEM 'A', a single box-drawing line '-', '|' or '+');
//   3. otherwise '?'.
// A code its own page leaves undefined (Windows-1252 0x81, 0x8D, 0x8F, 0x90,
// 0x9D; Windows-1250 0x81, 0x83, 0x88, 0x90, 0x98) stands for the C1 control
// of the same value, which neither OEM page has.
//
// Lower-casing folds every capital of the ANSI page whose small letter is in
// the same page (C.UTF-8 case mapping): A-Z and the accented capitals, also
// Š Œ Ž Ÿ in Windows-1252 and Š Ś Ť Ž Ź Ł Ą Ş Ż Ľ in Windows-1250. Every
// other byte stays as it is.
#pragma once

#include <cstdint>

#include "platform/system/code_pages/code_pages.h"

enum class TCodePagePair : std::uint8_t {
  Western,          // ANSI Windows-1252, OEM code page 437
  CentralEuropean,  // ANSI Windows-1250, OEM code page 852
};

const TCodePages& PortableCodePages(TCodePagePair pair);
