// The two single-byte code pages the control works between: ANSI, the page
// of its font and of the characters the keyboard delivers, and OEM, the DOS
// page of console text. Each build supplies its own: the Windows build asks
// the system (so a Czech Windows converts with its own pages), the portable
// build carries tables (platform/system/code_pages/portable/code_pages.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

class TCodePages {
 public:
  virtual ~TCodePages() = default;

  // Best-fit conversions of one character; code 0 stays 0. (Not named
  // OemToAnsi/AnsiToOem: <windows.h> defines those as macros.)
  virtual std::uint8_t OemCodeToAnsi(std::uint8_t code) const = 0;
  virtual std::uint8_t AnsiCodeToOem(std::uint8_t code) const = 0;
  // Converts count ANSI bytes to OEM; source and dest may be the same buffer.
  virtual void AnsiToOemBuffer(const std::uint8_t* source, std::uint8_t* dest, std::size_t count) const = 0;
  // Lower-cases ANSI text in place by the letters of the ANSI page.
  virtual void AnsiLowerCase(std::uint8_t* text, std::size_t count) const = 0;
  // The Unicode character an ANSI byte stands for, for drawing.
  virtual char32_t AnsiToUnicode(std::uint8_t code) const = 0;

  // The ANSI code of a typed Unicode character (one UTF-16 code unit from a
  // Unicode window), or nothing when the ANSI page lacks that character:
  // typing never stores a look-alike or the character's low byte. Half of a
  // surrogate pair, and the replacement character, stand for no code.
  std::optional<std::uint8_t> TypedCharToAnsi(char32_t character) const;
};

// The code pages every conversion of the process goes through.
const TCodePages& CodePages();
// Makes pages the process-wide code pages (tests, or a portable build that
// selects another pair); nullptr goes back to the platform's own. The
// caller keeps pages alive while they are in use.
void SetCodePages(const TCodePages* pages);
// The code pages of the system the program runs on; one definition per build.
const TCodePages& PlatformCodePages();
