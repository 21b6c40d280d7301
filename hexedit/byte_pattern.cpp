/*
 * Builds the bytes that Fill and Insert Bytes write, and writes them into the editor.
 * ParseBytePattern reads the typed pattern through Find's parser and, for text, maps each
 * character through the chosen character set. RepeatedPattern stretches the pattern to the count.
 * The writers first check their refusal, the size limits and an empty pattern, and return a
 * message without changing anything when one fails. Each write runs under one named undo step.
 */
#include "hexedit/byte_pattern.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "hexedit/ansi_text.h"
#include "hexedit/clipboard_formats.h"
#include "hexedit/editing_commands.h"
#include "hexedit/quoted.h"
#include "hexeditor/hexeditor.h"

namespace {

// A document may hold 2 GiB less one byte.
constexpr std::int64_t DocumentLimit = std::int64_t{1} << 31;

// With MaxPatternBytes at 64 MiB this reads "At most 64 MiB (67108864 bytes) can be written at
// once."
const std::string TooMany = "At most " + std::to_string(MaxPatternBytes / (1024 * 1024)) + " MiB (" +
                            std::to_string(MaxPatternBytes) + " bytes) can be written at once.";

}  // namespace

TSearchPattern ParseBytePattern(std::string_view text, TPatternKind kind, TTranslationType translation) {
  TSearchPattern pattern = ParseSearchPattern(text, kind);
  if (!pattern.Valid()) {
    // Find's own words would ask for something to find.
    if (text.find_first_not_of(" \t,") == std::string_view::npos) pattern.Error = "Type the bytes to write.";
    return pattern;
  }
  if (kind == TPatternKind::pkText) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const std::uint8_t code = TranslateFromInput(translation, text[i]);
      // A zero from any character but NUL means the set has no byte for it; the whole pattern is
      // then dropped and only the message is kept.
      if (code == 0 && text[i] != '\0') {
        pattern.Bytes.clear();
        pattern.Error = "The character \"" + Utf8OfAnsi(text[i]) + "\" at position " + std::to_string(i + 1) +
                        " has no byte in " + std::string(CharacterSetName(translation)) + ".";
        return pattern;
      }
      pattern.Bytes[i] = code;
    }
  }
  return pattern;
}

std::vector<std::uint8_t> RepeatedPattern(std::span<const std::uint8_t> pattern, int count) {
  std::vector<std::uint8_t> bytes;
  if (pattern.empty() || count <= 0) return bytes;
  bytes.resize(static_cast<std::size_t>(count));
  // Doubling copies: a few large moves however short the pattern.
  const std::size_t first = std::min(pattern.size(), bytes.size());
  std::copy_n(pattern.begin(), first, bytes.begin());
  std::size_t done = first;
  while (done < bytes.size()) {
    // Copy whole repeats only, so the pattern keeps its phase.
    const std::size_t whole = done - done % pattern.size();
    const std::size_t step = std::min(whole, bytes.size() - done);
    std::copy_n(bytes.begin(), step, bytes.begin() + static_cast<std::ptrdiff_t>(done));
    done += step;
  }
  return bytes;
}

TParsedNumber ParseInsertCount(std::string_view text) {
  TParsedNumber result;
  const std::string_view typed = TrimmedInput(text);
  const std::optional<std::uint64_t> value = ReadTypedNumber(typed);
  if (!value) {
    result.Error = typed.empty() ? std::string("Type how many bytes to insert: hex after 0x or $, or decimal.")
                                 : Quoted(typed) + " is not a number of bytes. Type hex after 0x or $, or decimal.";
  } else if (*value == 0) {
    result.Error = "Insert at least one byte.";
  } else if (*value > static_cast<std::uint64_t>(MaxPatternBytes)) {
    // The count is compared as a 64-bit value before the cast to int, so a huge typed number is
    // refused rather than wrapped.
    result.Error = std::string(typed) + " bytes are too many. " + TooMany;
  } else {
    result.Valid = true;
    result.Value = static_cast<int>(*value);
  }
  return result;
}

std::string FillRefusal(const THexEditor& editor) {
  if (editor.SelLength() <= 0) return "Select the bytes to fill first.";
  if (editor.SelLength() > MaxPatternBytes) return "The selection is too large to fill. " + TooMany;
  return {};
}

std::string InsertRefusal(const THexEditor& editor) {
  if (editor.NoSizeChange()) return "The size of this document is fixed: bytes cannot be inserted.";
  if (!editor.AllowInsertMode()) return "Inserting bytes is not allowed in this document.";
  return {};
}

std::string FillSelection(THexEditor& editor, std::span<const std::uint8_t> pattern) {
  if (std::string refusal = FillRefusal(editor); !refusal.empty()) return refusal;
  if (pattern.empty()) return "Type the bytes to write.";
  const int start = editor.SelStart();
  const int count = editor.SelLength();
  const std::vector<std::uint8_t> bytes = RepeatedPattern(pattern, count);
  const TNamedUndoSteps named(editor, "Fill");
  // ReplaceSelection keeps the size, so this also works where the size is fixed.
  editor.ReplaceSelection(bytes.data(), count);
  // The replacement selects the new bytes only when the caret was on the first.
  if (editor.SelStart() != start || editor.SelLength() != count) editor.SelectRange(start, start + count - 1);
  return {};
}

std::string InsertPattern(THexEditor& editor, int count, std::span<const std::uint8_t> pattern) {
  if (std::string refusal = InsertRefusal(editor); !refusal.empty()) return refusal;
  if (count < 1 || count > MaxPatternBytes) return "Insert from 1 byte to " + std::to_string(MaxPatternBytes) + ".";
  if (pattern.empty()) return "Type the bytes to write.";
  // The sum is taken in 64 bits so that it cannot overflow int. For example, 2147483600 bytes plus
  // 100 reaches 2^31 and is refused.
  if (editor.DataSize() + std::int64_t{count} >= DocumentLimit) return "The document cannot grow to 2 GiB or more.";
  const std::vector<std::uint8_t> bytes = RepeatedPattern(pattern, count);
  const TNamedUndoSteps named(editor, "Insert Bytes");
  // The bytes go in at the caret's position, ahead of the byte there.
  editor.InsertBuffer(bytes.data(), count, editor.CaretPosition());
  return {};
}
