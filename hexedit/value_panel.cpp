/*
 * Turns up to InspectedBytes bytes from the caret into named rows for the data inspector. Decoded
 * copies the first sizeof(T) bytes, reverses them when the wanted order differs from the
 * machine's, and copies them into a T. ValuesAtCaret reads the bytes and the first byte's display
 * character from the control. DecodeBytes builds the rows in a fixed order, and ValuePanelText
 * joins them into one text.
 */
#include "hexedit/value_panel.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <concepts>
#include <cstring>

#include "hexedit/ansi_text.h"
#include "hexeditor/hexeditor.h"

namespace {

template <std::integral T>
std::string NumberText(T value) {
  // std::to_string has no char overload, so int8_t and uint8_t print as numbers, not characters.
  return std::to_string(value);
}

template <std::floating_point T>
std::string NumberText(T value) {
  // 64 characters are more than the shortest round-trip text of any float or double needs.
  char text[64];
  // The shortest text that reads back as the same value.
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

// The value whose bytes, in the given order, begin the span; empty when it is too short.
template <typename T>
std::string Decoded(std::span<const std::uint8_t> bytes, bool bigEndian) {
  if (bytes.size() < sizeof(T)) return {};
  std::uint8_t ordered[sizeof(T)];
  std::copy_n(bytes.begin(), sizeof(T), ordered);
  // For example, bytes 01 02 read big-endian on a little-endian machine are reversed to 02 01,
  // giving the uint16 value 0x0102, which is 258.
  if (bigEndian != (std::endian::native == std::endian::big)) std::reverse(std::begin(ordered), std::end(ordered));
  T value;
  // memcpy fills the value without any alignment demand on the byte buffer.
  std::memcpy(&value, ordered, sizeof(T));
  return NumberText(value);
}

template <typename T>
void AddBothOrders(std::vector<TValueRow>& rows, const char* name, std::span<const std::uint8_t> bytes) {
  rows.push_back({std::string(name) + " LE", Decoded<T>(bytes, false)});
  rows.push_back({std::string(name) + " BE", Decoded<T>(bytes, true)});
}

}  // namespace

std::vector<TValueRow> DecodeBytes(std::span<const std::uint8_t> bytes, const std::string& character) {
  std::vector<TValueRow> rows;
  // A single byte has no order, so the flag makes no difference here.
  rows.push_back({"Int8", Decoded<std::int8_t>(bytes, false)});
  rows.push_back({"UInt8", Decoded<std::uint8_t>(bytes, false)});
  AddBothOrders<std::int16_t>(rows, "Int16", bytes);
  AddBothOrders<std::uint16_t>(rows, "UInt16", bytes);
  AddBothOrders<std::int32_t>(rows, "Int32", bytes);
  AddBothOrders<std::uint32_t>(rows, "UInt32", bytes);
  AddBothOrders<std::int64_t>(rows, "Int64", bytes);
  AddBothOrders<std::uint64_t>(rows, "UInt64", bytes);
  AddBothOrders<float>(rows, "Float32", bytes);
  AddBothOrders<double>(rows, "Float64", bytes);
  // Like the numeric rows, the character row stays empty when there are no bytes.
  rows.push_back({"Character", bytes.empty() ? std::string() : character});
  return rows;
}

std::vector<TValueRow> ValuesAtCaret(const THexEditor& editor) {
  const int size = editor.DataSize();
  std::vector<std::uint8_t> bytes;
  if (size > 0) {
    const int caret = editor.CaretPosition();
    // For example, a size of 10 and a caret of 7 read 3 bytes, so only the 8- and 16-bit rows get
    // values.
    bytes = editor.GetBytes(caret, std::min(InspectedBytes, size - caret));
  }
  std::string character;
  if (!bytes.empty()) character = Utf8OfAnsi(editor.TranslateToDisplay(bytes[0]));
  return DecodeBytes(bytes, character);
}

std::string ValuePanelText(const std::vector<TValueRow>& rows) {
  std::string text;
  for (const TValueRow& row : rows) {
    // CR LF goes only between lines, so the text has no trailing line break.
    if (!text.empty()) text += "\r\n";
    text += row.Name + '\t' + row.Value;
  }
  return text;
}
