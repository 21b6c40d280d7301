#include "hexedit/clipboard_commands.h"

#include <algorithm>

#include "hexeditor/hexeditor.h"

bool CanCopy(const THexEditor& editor) { return editor.SelLength() > 0; }

bool CanDelete(const THexEditor& editor) { return editor.DataSize() > 0 && !editor.NoSizeChange(); }

TTextFormat CopiedTextFormat(const THexEditor& editor) { return editor.CharField() ? tfCharacters : tfHex; }

TDecodedBytes BytesOfPastedText(const THexEditor& editor, std::string_view ansi,
                                const std::function<bool()>& takeHexAsBytes) {
  if (!editor.CharField()) {
    TDecodedBytes hex = DecodeHexText(ansi);
    if (hex.Valid() && takeHexAsBytes()) return hex;
  }
  return DecodeCharacters(ansi, editor.Translation());
}

bool PasteBytes(THexEditor& editor, const std::uint8_t* data, int count) {
  if (count < 1) return false;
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
    const int over = std::min(count, size - start);
    // Written over as the replacement of exactly the bytes it covers, so
    // that it is one step; under NoSizeChange the replacement keeps to them.
    editor.SelectRange(start, start + over - 1);
    editor.ReplaceSelection(data, editor.NoSizeChange() ? over : count);
  }
  return true;
}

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
  if (count > MaxClipboardBytes)
    return "The selection of " + ClipboardSizeText(count) + " is too large for the clipboard, which takes at most " +
           ClipboardSizeText(MaxClipboardBytes) + " here.";
  if (textOnly && count > MaxClipboardTextBytes)
    return "The selection of " + ClipboardSizeText(count) + " is too large to copy as text, which takes at most " +
           ClipboardSizeText(MaxClipboardTextBytes) + " here. Copy puts it on the clipboard as bytes.";
  return {};
}
