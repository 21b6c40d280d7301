// Writes platform/system/code_pages/portable/code_page_tables.cpp, the code-page tables of the
// portable build, from glibc's iconv and the C.UTF-8 locale's case mapping.
// Run on a glibc system whenever the pairs or the best-fit rule change:
//
//   g++ -std=c++20 -O1 -o /tmp/generate_code_page_tables tools/generate_code_page_tables.cpp
//   /tmp/generate_code_page_tables > platform/system/code_pages/portable/code_page_tables.cpp
//
// The rule (also stated in platform/system/code_pages/portable/code_pages.h): a code its own
// page leaves undefined stands for the C1 control of the same value; a
// character goes to the same character of the other page, else to glibc's
// transliteration when that is exactly one byte, else to '?'. Lower-casing
// keeps a byte whose lower-case letter is missing from the page.
#include <iconv.h>

#include <array>
#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <optional>
#include <string>

namespace {

class TConverter {
 public:
  TConverter(const char* to, const char* from) : FHandle(::iconv_open(to, from)) {
    if (FHandle == reinterpret_cast<iconv_t>(-1)) {
      std::fprintf(stderr, "iconv cannot convert from %s to %s\n", from, to);
      std::exit(1);
    }
  }
  ~TConverter() { ::iconv_close(FHandle); }
  TConverter(const TConverter&) = delete;
  TConverter& operator=(const TConverter&) = delete;

  // The converted bytes, or nothing when iconv refuses the input.
  std::optional<std::string> Convert(const std::string& input) const {
    ::iconv(FHandle, nullptr, nullptr, nullptr, nullptr);
    std::string in = input;
    std::array<char, 64> out{};
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    if (::iconv(FHandle, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) return std::nullopt;
    return std::string(out.data(), out.size() - outLeft);
  }

 private:
  iconv_t FHandle;
};

std::string Utf32(char32_t c) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<char>((c >> (8 * i)) & 0xFF);
  return bytes;
}

char32_t FromUtf32(const std::string& bytes) {
  char32_t c = 0;
  for (int i = 3; i >= 0; --i) c = (c << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
  return c;
}

class TCodePage {
 public:
  explicit TCodePage(const std::string& name)
      : FDecoder("UTF-32LE", name.c_str()),
        FEncoder(name.c_str(), "UTF-32LE"),
        FBestFitEncoder((name + "//TRANSLIT").c_str(), "UTF-32LE") {}

  char32_t Decode(std::uint8_t code) const {
    const auto decoded = FDecoder.Convert(std::string(1, static_cast<char>(code)));
    return decoded && decoded->size() == 4 ? FromUtf32(*decoded) : char32_t{code};
  }

  std::optional<std::uint8_t> EncodeExactly(char32_t c) const {
    const auto encoded = FEncoder.Convert(Utf32(c));
    if (encoded && encoded->size() == 1) return static_cast<std::uint8_t>((*encoded)[0]);
    return std::nullopt;
  }

  std::uint8_t EncodeBestFit(char32_t c) const {
    if (const auto exact = EncodeExactly(c)) return *exact;
    const auto fitted = FBestFitEncoder.Convert(Utf32(c));
    if (fitted && fitted->size() == 1) return static_cast<std::uint8_t>((*fitted)[0]);
    return '?';
  }

 private:
  TConverter FDecoder;
  TConverter FEncoder;
  TConverter FBestFitEncoder;
};

void PrintBytes(const char* field, const std::array<std::uint8_t, 256>& table) {
  std::printf("    // %s\n    {{\n", field);
  for (int row = 0; row < 16; ++row) {
    std::printf("        ");
    for (int col = 0; col < 16; ++col) std::printf("0x%02X,%s", table[static_cast<std::size_t>(row * 16 + col)], col < 15 ? " " : "");
    std::printf("\n");
  }
  std::printf("    }},\n");
}

void PrintCharacters(const char* field, const std::array<char32_t, 256>& table) {
  std::printf("    // %s\n    {{\n", field);
  for (int row = 0; row < 32; ++row) {
    std::printf("        ");
    for (int col = 0; col < 8; ++col)
      std::printf("0x%04X,%s", static_cast<unsigned>(table[static_cast<std::size_t>(row * 8 + col)]), col < 7 ? " " : "");
    std::printf("\n");
  }
  std::printf("    }},\n");
}

void PrintPair(const char* variable, const char* ansiName, const char* oemName) {
  const TCodePage ansi(ansiName);
  const TCodePage oem(oemName);
  std::array<std::uint8_t, 256> oemToAnsi{}, ansiToOem{}, lower{};
  std::array<char32_t, 256> unicode{};
  for (int i = 0; i < 256; ++i) {
    const auto code = static_cast<std::uint8_t>(i);
    const auto index = static_cast<std::size_t>(i);
    oemToAnsi[index] = ansi.EncodeBestFit(oem.Decode(code));
    ansiToOem[index] = oem.EncodeBestFit(ansi.Decode(code));
    unicode[index] = ansi.Decode(code);
    const auto lowered = static_cast<char32_t>(std::towlower(static_cast<wint_t>(unicode[index])));
    lower[index] = ansi.EncodeExactly(lowered).value_or(code);
  }
  std::printf("\n// ANSI %s, OEM %s.\nconst TCodePageTables %s = {\n", ansiName, oemName, variable);
  PrintBytes("OemToAnsiTable", oemToAnsi);
  PrintBytes("AnsiToOemTable", ansiToOem);
  PrintBytes("AnsiLowerCaseTable", lower);
  PrintCharacters("AnsiToUnicodeTable", unicode);
  std::printf("};\n");
}

}  // namespace

int main() {
  if (!std::setlocale(LC_ALL, "C.UTF-8")) {
    std::fprintf(stderr, "the C.UTF-8 locale is missing\n");
    return 1;
  }
  std::printf(
      "// Generated by tools/generate_code_page_tables.cpp from glibc's iconv; do\n"
      "// not edit. The best-fit rule is described in platform/system/code_pages/portable/code_pages.h.\n"
      "#include \"platform/system/code_pages/portable/code_page_tables.h\"\n");
  PrintPair("Windows1252Oem437", "CP1252", "CP437");
  PrintPair("Windows1250Oem852", "CP1250", "CP852");
  return 0;
}
