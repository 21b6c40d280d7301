#include "hexedit/ansi_text.h"

#include <gtest/gtest.h>

#include <string>

#include "hexedit/find_commands.h"

namespace {

// The portable build's own ANSI page is Windows-1252.
struct TAnsiCase {
  const char* Utf8;
  const char* Ansi;
  const char* Error;
};

const TAnsiCase AnsiCases[] = {
    {"abc", "abc", ""},
    {"caf\xC3\xA9", "caf\xE9", ""},
    {"p\xC5\x99"
     "es",
     "", "The character \"\xC5\x99\" (U+0159) at position 2 has no code in the system's ANSI code page."},
    {"ab\xCE\xA9", "", "The character \"\xCE\xA9\" (U+03A9) at position 3 has no code in the system's ANSI code page."},
    {"a\xF0\x9F\x98\x80", "",
     "The character \"\xF0\x9F\x98\x80\" (U+1F600) at position 2 has no code in the system's ANSI code page."},
    {"a\xC3", "", "The character U+FFFD at position 2 has no code in the system's ANSI code page."},
};

TEST(AnsiText, ACharacterTheAnsiPageLacksIsRefusedWithItsPosition) {
  for (const TAnsiCase& c : AnsiCases) {
    SCOPED_TRACE(c.Utf8);
    const TAnsiText ansi = AnsiFromUtf8(c.Utf8);
    EXPECT_EQ(ansi.Text, c.Ansi);
    EXPECT_EQ(ansi.Error, c.Error);
  }
  // From the clipboard: a pair of surrogates is one character, a lone one is refused.
  EXPECT_EQ(AnsiFromUtf16(u"caf\u00E9").Text, "caf\xE9");
  EXPECT_EQ(AnsiFromUtf16(u"x\U0001F600").Error,
            "The character \"\xF0\x9F\x98\x80\" (U+1F600) at position 2 has no code in the system's ANSI code page.");
  EXPECT_EQ(AnsiFromUtf16(std::u16string{u'a', u'b', char16_t{0xD800}}).Error,
            "The character U+D800 at position 3 has no code in the system's ANSI code page.");
}

// Built field by field: MinGW's GCC 12 takes nested designated temporaries
// for uninitialised where it inlines them.
TReplaceOptions Replacing(const std::string& what, const std::string& with) {
  TReplaceOptions options;
  options.Find.Text = what;
  options.With = with;
  return options;
}

// Find and Replace follow the same rule as typing and pasting: no look-alike
// and no "?" is ever searched for or written.
TEST(AnsiText, FindAndReplaceRefuseWhatTheAnsiPageLacks) {
  const std::string refusal =
      "The character \"\xC5\x99\" (U+0159) at position 2 has no code in the system's ANSI code page.";
  EXPECT_EQ(FindOptionsError({.Text = "p\xC5\x99"
                                      "es"}),
            refusal);
  EXPECT_EQ(ReplaceOptionsError(Replacing("pres", "p\xC5\x99"
                                                 "es")),
            "Replace with: " + refusal);
  EXPECT_EQ(ReplaceOptionsError(Replacing("pres", "caf\xC3\xA9")), "");
  EXPECT_EQ(PatternOf({.Text = "caf\xC3\xA9"}).Bytes, (std::vector<std::uint8_t>{'c', 'a', 'f', 0xE9}));
}

}  // namespace
