// Code pages whose conversions a test can tell apart at a glance, installed
// as the process's code pages while the object lives. Upper codes mirror
// (c ^ 0x7F) between OEM and ANSI; ANSI '§' (0xA7) becomes the low OEM code
// 0x15, as in code page 437; only A-Z lower-case.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/system/code_pages/code_pages.h"

class TFakeCodePages final : public TCodePages {
 public:
  static constexpr std::uint8_t Section = 0xA7;
  static constexpr std::uint8_t SectionOem = 0x15;

  TFakeCodePages() { SetCodePages(this); }
  ~TFakeCodePages() override { SetCodePages(nullptr); }
  TFakeCodePages(const TFakeCodePages&) = delete;
  TFakeCodePages& operator=(const TFakeCodePages&) = delete;

  std::uint8_t OemCodeToAnsi(std::uint8_t code) const override { return code >= 0x80 ? code ^ 0x7F : code; }
  std::uint8_t AnsiCodeToOem(std::uint8_t code) const override {
    if (code == Section) return SectionOem;
    return code >= 0x80 ? code ^ 0x7F : code;
  }
  void AnsiToOemBuffer(const std::uint8_t* source, std::uint8_t* dest, std::size_t count) const override {
    for (std::size_t i = 0; i < count; ++i) dest[i] = AnsiCodeToOem(source[i]);
  }
  void AnsiLowerCase(std::uint8_t* text, std::size_t count) const override {
    if (OnLowerCase) OnLowerCase();
    for (std::size_t i = 0; i < count; ++i)
      if (text[i] >= 'A' && text[i] <= 'Z') text[i] = static_cast<std::uint8_t>(text[i] + 0x20);
  }
  char32_t AnsiToUnicode(std::uint8_t code) const override { return code; }

  // Runs on every lower-casing, before it; a test may throw from it.
  std::function<void()> OnLowerCase;
};
