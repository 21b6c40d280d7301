// The data inspector: what the bytes at the caret mean as numbers and as a
// character. It reads the document only through the control's public API.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class THexEditor;

struct TValueRow {
  std::string Name;
  // Empty when the document ends before the value does.
  std::string Value;
  bool operator==(const TValueRow&) const = default;
};

// The most bytes any row reads.
constexpr int InspectedBytes = 8;

// Signed and unsigned 8-, 16-, 32- and 64-bit integers (little- and
// big-endian), 32- and 64-bit floats (both orders), then the character,
// from bytes that start at the caret; rows that need more bytes than there
// are stay empty. character is the UTF-8 text of the first byte's character.
std::vector<TValueRow> DecodeBytes(std::span<const std::uint8_t> bytes, const std::string& character);

// The rows for the bytes at the control's caret, the character as the
// character pane shows it under the current translation. No rows but names
// for an empty document.
std::vector<TValueRow> ValuesAtCaret(const THexEditor& editor);

// "Name<TAB>Value" lines, CR LF between them, for a text panel.
std::string ValuePanelText(const std::vector<TValueRow>& rows);
