// Typed characters: in the hex pane a digit sets one nibble or, in insert
// mode, starts a new byte; in the character pane a character becomes one
// byte through the Translation, or through its OEM code when it came as an
// Alt+keypad code. After each accepted character the caret moves on as the
// Right key moves it. Characters that cannot be used are dropped silently.
#include <string_view>

#include "hexeditor/hexeditor.h"

namespace {
// A digit's value is its index modulo 16.
constexpr std::string_view HexDigits = "0123456789abcdef0123456789ABCDEF";
}  // namespace

void THexEditor::WMChar(const TMessage& message) {
  const auto typed = static_cast<char>(message.WParam & 0xFF);
  const TCellPlace caret = CaretPlace();
  // Outside insert mode only existing bytes change: an empty document stays empty.
  if (caret.Position >= DataSize() && !InsertModeActive()) return;
  if (caret.InCharPane)
    TypeIntoCharPane(typed, caret.Position);
  else
    TypeIntoHexPane(typed, caret);
}

// A character typed with Shift held (an upper-case letter) is typing, not
// selecting: the move on must not extend a selection from the new byte,
// which the next character would then replace.
void THexEditor::MoveOnAfterTyping() {
  FSelection.Selecting = false;
  NavigateKey(TShiftState::None, vk::Right);
}

void THexEditor::TypeIntoCharPane(char typed, int position) {
  const std::uint8_t value = FAltCodeInput ? AnsiToOemChar(typed) : TranslateFromInput(typed);
  // Control characters (Tab, Enter, Backspace, Ctrl combinations) and those
  // the translation cannot store; an Alt+keypad code may enter any value.
  if (value < 32 && !FAltCodeInput) return;
  FAltCodeInput = false;
  if (InsertModeActive()) {
    if (SelLength() > 0)
      ReplaceSelection(&value, 1);
    else
      InsertBuffer(&value, 1, position);
  } else {
    ClearSelection(true);
    ChangeByte(FDocument.ReadByteAt(position), value, position, Row());
  }
  MoveOnAfterTyping();
}

void THexEditor::TypeIntoHexPane(char typed, const TCellPlace& caret) {
  const int position = caret.Position;
  const std::size_t index = HexDigits.find(typed);
  if (index == std::string_view::npos) return;
  const int digit = static_cast<int>(index % 16);
  const bool insert = InsertModeActive();
  if (!insert) ClearSelection(true);
  const std::uint8_t old = position < DataSize() ? FDocument.ReadByteAt(position) : 0;

  if (insert && (caret.Digit == 0 || SelLength() > 0)) {
    // A new byte: the digit in the nibble the first column shows, the other 0.
    const auto value =
        static_cast<std::uint8_t>(THexLayout::DigitShowsHighNibble(0, SwapNibbles()) ? digit * 16 : digit);
    if (DataSize() == 0)
      AppendBuffer(&value, 1);
    else if (SelLength() == 0)
      InsertBuffer(&value, 1, position);
    else
      ReplaceSelection(&value, 1);
    MoveOnAfterTyping();
    return;
  }

  const bool highNibble = THexLayout::DigitShowsHighNibble(caret.Digit, SwapNibbles());
  const auto value = static_cast<std::uint8_t>(highNibble ? digit * 16 + (old & 0x0F) : (old & 0xF0) + digit);
  ChangeByte(old, value, position, Row());
  if (insert && caret.Digit != 0 && DataSize() == position + 1) {
    // The last byte is complete: a zero byte follows, selected with the
    // caret on it, so that the next digit replaces it as a new byte.
    const std::uint8_t zero = 0;
    AppendBuffer(&zero, 1);
    return;
  }
  MoveOnAfterTyping();
}
