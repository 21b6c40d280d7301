/*
 * Carries out Cut, Copy, Copy As and Paste between a THexEditor, the user interface and a
 * TClipboard. Copy checks the selection against the size limits with ClipboardRefusal, fills a
 * TClipboardCopy and leaves filling the clipboard to TClipboard::Put; Cut deletes only after that
 * copy succeeds. Paste asks TClipboard::Read for the contents: a block of the program's own format
 * is checked by ReadOwnBlock and pasted inside Read's callback, while text is turned into ANSI,
 * decoded by BytesOfPastedText and pasted after Read returns. PasteBytes decides where the bytes
 * land, and ClipboardSizeText words every size the messages name.
 */
#include "hexedit/clipboard_commands.h"

#include <algorithm>

#include "hexedit/ansi_text.h"
#include "hexedit/editing_commands.h"
#include "hexeditor/hexeditor.h"

bool CanCopy(const THexEditor& editor) { return editor.SelLength() > 0; }

// Deleting shrinks the document, so it needs a byte to remove and leave to change the size; the
// selection is not looked at here, which is why Cut's row pairs this with CanCopy.
bool CanDelete(const THexEditor& editor) { return editor.DataSize() > 0 && !editor.NoSizeChange(); }

TTextFormat CopiedTextFormat(const THexEditor& editor) { return editor.CharField() ? tfCharacters : tfHex; }

TDecodedBytes BytesOfPastedText(const THexEditor& editor, std::string_view ansi,
                                const std::function<bool(TTextFormat readAs)>& takeAsBytes) {
  // In the character pane pasted text is always taken as characters; hex and Base64 are offered
  // only in the hex pane.
  if (!editor.CharField()) {
    // Hex first: text that reads both ways ("CAFE") is more likely hex digits.
    TDecodedBytes hex = DecodeHexText(ansi);
    if (hex.Valid()) {
      // Valid hex that the user declines goes straight to characters: Base64 is tried only when
      // the text is not hex.
      if (takeAsBytes(tfHex)) return hex;
    } else if (TDecodedBytes base64 = DecodeBase64(ansi); base64.Valid() && !base64.Bytes.empty()) {
      if (takeAsBytes(tfBase64)) return base64;
    }
  }
  return DecodeCharacters(ansi, editor.Translation());
}

bool PasteBytes(THexEditor& editor, const std::uint8_t* data, int count) {
  // Returns before the named undo steps are opened and before the editor is touched.
  if (count < 1) return false;
  const TNamedUndoSteps named(editor, "Paste");
  const int size = editor.DataSize();
  if (editor.InsertModeActive() || size == 0) {
    // An empty document has no byte to write over: the paste becomes its bytes.
    if (size == 0 && editor.NoSizeChange()) return false;
    if (size == 0)
      editor.AppendBuffer(data, count);
    else
      editor.ReplaceSelection(data, count);
  } else {
    const int start = editor.SelLength() > 0 ? editor.SelStart() : editor.CaretPosition();
    // Bytes that fit before the end: with 10 bytes, start 8 and 5 pasted, over is 2, so bytes 8..9
    // are selected and replaced by all 5 (the document grows to 13) or, under NoSizeChange, by the
    // first 2 only.
    const int over = std::min(count, size - start);
    // Written over as the replacement of exactly the bytes it covers, so
    // that it is one step; under NoSizeChange the replacement keeps to them.
    editor.SelectRange(start, start + over - 1);
    editor.ReplaceSelection(data, editor.NoSizeChange() ? over : count);
  }
  return true;
}

// Rounds to the nearest tenth of the largest unit reached, halves rounding up: 1536 gives "1.5 KiB
// (1536 bytes)". A size just below 1 MiB stays in KiB, so 1048575 gives "1024.0 KiB (1048575
// bytes)"; under 1 KiB only the exact count shows.
std::string ClipboardSizeText(long long bytes) {
  constexpr long long KiB = 1024;
  constexpr long long MiB = KiB * KiB;
  const auto tenths = [](long long value, long long unit) {
    const long long t = (value * 10 + unit / 2) / unit;
    return std::to_string(t / 10) + "." + std::to_string(t % 10);
  };
  const std::string exact = std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
  if (bytes < KiB) return exact;
  return (bytes < MiB ? tenths(bytes, KiB) + " KiB (" : tenths(bytes, MiB) + " MiB (") + exact + ")";
}

std::string ClipboardRefusal(long long count, bool textOnly) {
  // The overall limit is checked first, so a selection over it names that limit even when textOnly
  // is set.
  if (count > MaxClipboardBytes)
    return "The selection of " + ClipboardSizeText(count) + " is too large for the clipboard, which takes at most " +
           ClipboardSizeText(MaxClipboardBytes) + " here.";
  if (textOnly && count > MaxClipboardTextBytes)
    return "The selection of " + ClipboardSizeText(count) + " is too large to copy as text, which takes at most " +
           ClipboardSizeText(MaxClipboardTextBytes) + " here. Copy puts it on the clipboard as bytes.";
  return {};
}

TOwnBlock ReadOwnBlock(std::span<const std::uint8_t> block) {
  const std::string damaged = "The bytes on the clipboard are damaged: ";
  if (block.size() < OwnBlockCountBytes)
    return {{},
            damaged + "their block holds " + ClipboardSizeText(static_cast<long long>(block.size())) +
                ", too few for the count of bytes that must begin it."};
  std::uint32_t count = 0;
  for (std::size_t i = 0; i < OwnBlockCountBytes; ++i) count |= std::uint32_t{block[i]} << (8 * i);
  // The room after the count may exceed the count, since the system can round the block up; only
  // count bytes of it are taken.
  const std::size_t room = block.size() - OwnBlockCountBytes;
  // A count with its top bit set would be negative as a signed 32-bit count, and the message shows
  // it that way.
  if (count > 0x7FFFFFFFu)
    return {{}, damaged + "their count is negative (" + std::to_string(static_cast<std::int32_t>(count)) + ")."};
  if (count > room)
    return {{},
            damaged + "their count says " + ClipboardSizeText(count) + ", but the block holds only " +
                ClipboardSizeText(static_cast<long long>(room)) + "."};
  if (count > static_cast<std::uint32_t>(MaxClipboardBytes))
    return {{},
            "The clipboard holds " + ClipboardSizeText(count) + ", too much to paste: at most " +
                ClipboardSizeText(MaxClipboardBytes) + " can be pasted here."};
  // The bytes view the block itself, so they stay valid only while the clipboard holds it open,
  // which is why Paste pastes them inside the Read callback.
  return {block.subspan(OwnBlockCountBytes, count), {}};
}

bool TClipboardCommands::Copy(std::optional<TTextFormat> asText) { return CopyAs(asText, "Copied"); }

void TClipboardCommands::Cut() {
  // Cut always copies the exact bytes with their text; when that copy is refused or fails, nothing
  // is deleted.
  if (!CopyAs(std::nullopt, "Cut")) return;
  const TNamedUndoSteps named(FEditor, "Cut");
  FEditor.DeleteSelection();
}

bool TClipboardCommands::CopyAs(std::optional<TTextFormat> asText, const std::string& done) {
  THexEditor& editor = FEditor;
  const int count = editor.SelLength();
  if (count <= 0) return false;
  // A format given means a copy as text alone, which the smaller text limit governs.
  if (const std::string refusal = ClipboardRefusal(count, asText.has_value()); !refusal.empty()) {
    FUi.Tell(TNotice::Refusal, refusal);
    return false;
  }
  TClipboardCopy copy;
  copy.Position = editor.SelStart();
  copy.Count = count;
  copy.WithBytes = !asText;
  copy.Text = asText ? *asText : CopiedTextFormat(editor);
  // The text beside the bytes is left out of a copy too large for it.
  const bool textLeftOut = !asText && count > MaxClipboardTextBytes;
  if (textLeftOut) copy.Text.reset();
  if (const std::string failure = FClipboard.Put(editor, copy); !failure.empty()) {
    FUi.Tell(TNotice::Failure, failure);
    return false;
  }
  std::string note = done + " " + ClipboardSizeText(count);
  if (textLeftOut) note += " as bytes only: text goes beside them up to " + ClipboardSizeText(MaxClipboardTextBytes);
  FUi.ShowStatus(note + ".");
  return true;
}

void TClipboardCommands::PasteAndTell(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) {
    FUi.ShowStatus("The clipboard holds no bytes to paste.");
    return;
  }
  // The bytes are never empty here, so false means an empty document under NoSizeChange; both
  // callers cap the size at MaxClipboardBytes, which keeps the cast to int in range.
  if (!PasteBytes(FEditor, bytes.data(), static_cast<int>(bytes.size()))) {
    FUi.ShowStatus("Nothing pasted: the document is empty and may not change its size.");
    return;
  }
  FUi.ShowStatus("Pasted " + ClipboardSizeText(static_cast<long long>(bytes.size())) + ".");
}

void TClipboardCommands::Paste() {
  std::string refusal;
  // The callback runs inside Read while the block is open, so a damaged block can only be recorded
  // here and reported after Read returns.
  const TClipboardRead read = FClipboard.Read([&](std::span<const std::uint8_t> block) {
    const TOwnBlock own = ReadOwnBlock(block);
    if (!own.Error.empty())
      refusal = own.Error;
    else
      PasteAndTell(own.Bytes);
  });
  if (read.Kind == ccFailed) refusal = read.Error;
  if (!refusal.empty()) {
    FUi.Tell(TNotice::Refusal, "Cannot paste. " + refusal);
    return;
  }
  if (read.Kind == ccNothing) {
    FUi.ShowStatus("The clipboard holds nothing to paste.");
    return;
  }
  // Own-format bytes were already pasted in the callback; only text goes on from here.
  if (read.Kind != ccText) return;
  const TAnsiText ansi = AnsiFromUtf16(read.Text);
  if (!ansi.Valid()) {
    FUi.Tell(TNotice::Refusal, "Cannot paste the text. " + ansi.Error);
    return;
  }
  // A No answer returns false, which makes the text go in as characters.
  const TDecodedBytes bytes = BytesOfPastedText(FEditor, ansi.Text, [this](TTextFormat readAs) {
    const bool hex = readAs == tfHex;
    return FUi.Ask(std::string(hex ? "The clipboard holds hex digits. Paste the bytes they stand for?"
                                   : "The clipboard holds Base64 text. Paste the bytes it stands for?") +
                       "\n\nNo pastes the text as characters.",
                   "&Yes", "&No", true);
  });
  if (!bytes.Valid()) {
    FUi.Tell(TNotice::Refusal, "Cannot paste the text. " + bytes.Error);
    return;
  }
  // Text of any length can decode, so the byte count is capped only after decoding; textOnly is
  // false, so the message names the overall limit.
  if (bytes.Bytes.size() > static_cast<std::size_t>(MaxClipboardBytes)) {
    FUi.Tell(TNotice::Refusal, ClipboardRefusal(static_cast<long long>(bytes.Bytes.size()), false));
    return;
  }
  PasteAndTell(bytes.Bytes);
}
