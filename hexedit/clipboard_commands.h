// Cut, Copy, Paste and Delete as the control's edits: which text a copy
// carries, what pasted text stands for, and where pasted bytes go. The
// clipboard itself is the window system's (hexedit/win32/clipboard.*).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "hexedit/clipboard_formats.h"

class THexEditor;

// A selection above this is refused whole rather than half copied: the
// clipboard's blocks and the text beside them must fit a 32-bit process.
inline constexpr int MaxClipboardBytes = 256 << 20;
// Text goes beside the exact bytes up to this size only; a hex text is
// three times as long as its bytes.
inline constexpr int MaxClipboardTextBytes = 64 << 20;

bool CanCopy(const THexEditor& editor);
bool CanDelete(const THexEditor& editor);
// What Copy puts on the clipboard as text: the characters when the
// character pane has the caret, hex digits otherwise.
TTextFormat CopiedTextFormat(const THexEditor& editor);

// The bytes pasted text stands for. In the hex pane, text that reads as hex
// digits is offered as bytes (takeHexAsBytes asks); otherwise it is taken
// as characters of the control's character set.
TDecodedBytes BytesOfPastedText(const THexEditor& editor, std::string_view ansi,
                                const std::function<bool()>& takeHexAsBytes);

// Puts bytes in as one undo step. Insert mode inserts them at the caret or
// over the selection. Overwrite mode writes them over the bytes from the
// selection's start (the caret's byte without one) and appends what runs
// past the end, except under NoSizeChange, which keeps the size: then only
// what fits is written. False when nothing fits: an empty document
// under NoSizeChange.
bool PasteBytes(THexEditor& editor, const std::uint8_t* data, int count);

// "1.5 MiB (1572864 bytes)": a size as the clipboard's messages name it.
std::string ClipboardSizeText(long long bytes);
// Empty when a selection of count bytes may go on the clipboard (as text
// alone with textOnly); otherwise what to tell the user.
std::string ClipboardRefusal(long long count, bool textOnly);
