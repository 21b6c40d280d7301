// Cut, Copy, Paste and Delete as the control's edits: which text a copy
// carries, what pasted text stands for, and where pasted bytes go. The
// clipboard itself is the window system's (hexedit/win32/clipboard.*).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "hexedit/clipboard_formats.h"
#include "hexedit/program_ui.h"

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
// digits or as Base64 (as Copy As makes them) is offered as bytes
// (takeAsBytes asks, told which of the two); otherwise it is taken as
// characters of the control's character set.
TDecodedBytes BytesOfPastedText(const THexEditor& editor, std::string_view ansi,
                                const std::function<bool(TTextFormat readAs)>& takeAsBytes);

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

// ---- The program's own clipboard format: a 32-bit little-endian count,
// then that many bytes.

inline constexpr std::size_t OwnBlockCountBytes = 4;

struct TOwnBlock {
  std::span<const std::uint8_t> Bytes;
  // Why the block cannot be pasted: damaged (with what is wrong), or too large.
  std::string Error;
};
// Reads a block of the program's own format as the clipboard holds it
// (the system may round the block's size up, never down).
TOwnBlock ReadOwnBlock(std::span<const std::uint8_t> block);

// ---- The clipboard commands over the system's clipboard.

// What Copy puts on the clipboard.
struct TClipboardCopy {
  int Position = 0;
  int Count = 0;
  bool WithBytes = true;
  // The text beside the bytes, if any.
  std::optional<TTextFormat> Text;
};

enum class TClipboardContent : std::uint8_t { ccNothing, ccBytes, ccText, ccFailed };
using enum TClipboardContent;

struct TClipboardRead {
  TClipboardContent Kind = ccNothing;
  // ccText: the text as the clipboard holds it.
  std::u16string Text;
  // ccFailed: what to tell the user.
  std::string Error;
};

// The system clipboard, as the window system keeps it (hexedit/win32/clipboard.*).
class TClipboard {
 public:
  virtual ~TClipboard() = default;
  // Empties the clipboard and puts the copy there, its blocks filled straight
  // from the document. Empty when done; otherwise what to tell the user.
  virtual std::string Put(THexEditor& editor, const TClipboardCopy& copy) = 0;
  // Reads for a paste: a block of the program's own format goes to takeOwnBlock
  // while the clipboard holds it open (ccBytes); text comes back as it is.
  virtual TClipboardRead Read(const std::function<void(std::span<const std::uint8_t> block)>& takeOwnBlock) = 0;
};

// Cut, Copy, Copy As and Paste: what they put, read, change and tell.
class TClipboardCommands {
 public:
  TClipboardCommands(THexEditor& editor, TProgramUi& ui, TClipboard& clipboard)
      : FEditor(editor), FUi(ui), FClipboard(clipboard) {}
  // Puts the selection on the clipboard: without a format as its exact bytes
  // and the text of the caret's pane, with one as that text alone. False when
  // nothing was put there (the user has been told why).
  bool Copy(std::optional<TTextFormat> asText);
  // Copy, then delete the selection.
  void Cut();
  void Paste();

 private:
  bool CopyAs(std::optional<TTextFormat> asText, const std::string& done);
  // Puts bytes in where the mode says; the status bar tells how many.
  void PasteAndTell(std::span<const std::uint8_t> bytes);

  THexEditor& FEditor;
  TProgramUi& FUi;
  TClipboard& FClipboard;
};
