#include "hexedit/win32/clipboard.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "hexedit/clipboard_commands.h"
#include "hexeditor/hexeditor.h"
#include "platform/scope_exit.h"
#include "platform/system/win32/unicode.h"
#include "platform/win32/handles.h"

namespace {

using TGlobalMemory = TUniqueHandle<HGLOBAL, &::GlobalFree>;

// Whole Base64 groups in every piece but the last.
constexpr int PieceBytes = 3 << 18;
constexpr std::size_t CountBytes = OwnBlockCountBytes;

UINT OwnFormat() {
  static const UINT format = ::RegisterClipboardFormatW(OwnClipboardFormatName);
  return format;
}

std::string NotEnoughMemory(int count) {
  return "There is not enough memory to put " + ClipboardSizeText(count) + " on the clipboard.";
}

// How much of ANSI text converts now: all of it at the end, otherwise
// everything but a lead byte whose second byte is still to come.
int WholeCharacters(const char* text, int length, bool last) {
  int i = 0;
  while (i < length) {
    const int width = ::IsDBCSLeadByte(static_cast<BYTE>(text[i])) ? 2 : 1;
    if (i + width > length) return last ? length : i;
    i += width;
  }
  return i;
}

// Fills the blocks from the document in one pass over it.
void FillBlocks(THexEditor& editor, const TClipboardCopy& copy, void* bytesBlock, void* textBlock) {
  auto* bytesOut = static_cast<std::uint8_t*>(bytesBlock);
  if (bytesOut) {
    const auto count = static_cast<std::uint32_t>(copy.Count);
    for (std::size_t i = 0; i < CountBytes; ++i) *bytesOut++ = static_cast<std::uint8_t>(count >> (8 * i));
  }
  const bool wide = copy.Text == tfCharacters;
  std::optional<TTextEncoder> encoder;
  if (textBlock)
    encoder.emplace(*copy.Text, static_cast<std::size_t>(copy.Count), editor.Translation(), editor.MaskChar());
  char* textOut = static_cast<char*>(textBlock);
  auto* wideOut = static_cast<wchar_t*>(textBlock);
  // Characters are made in ANSI first, a piece at a time, then widened.
  std::vector<char> ansi(wide ? PieceBytes + 1 : 0);
  int carried = 0;
  for (int done = 0; done < copy.Count;) {
    const int count = std::min(PieceBytes, copy.Count - done);
    const std::vector<std::uint8_t> piece = editor.GetBytes(copy.Position + done, count);
    done += count;
    if (bytesOut) bytesOut = std::copy(piece.begin(), piece.end(), bytesOut);
    if (!encoder) continue;
    if (!wide) {
      textOut += encoder->Encode(piece, textOut);
      continue;
    }
    const int length = carried + static_cast<int>(encoder->Encode(piece, ansi.data() + carried));
    const int whole = WholeCharacters(ansi.data(), length, done == copy.Count);
    // Each ANSI character gives at most one UTF-16 unit, which the block has room for.
    wideOut += ::MultiByteToWideChar(CP_ACP, 0, ansi.data(), whole, wideOut, whole);
    carried = length - whole;
    std::memmove(ansi.data(), ansi.data() + whole, static_cast<std::size_t>(carried));
  }
  if (encoder && wide) *wideOut = L'\0';
  if (encoder && !wide) *textOut = '\0';
}

TGlobalMemory Allocate(std::size_t size) { return TGlobalMemory(::GlobalAlloc(GMEM_MOVEABLE, size)); }

}  // namespace

std::string TWin32Clipboard::Put(THexEditor& editor, const TClipboardCopy& copy) {
  const bool wide = copy.Text == tfCharacters;
  TGlobalMemory bytesBlock;
  TGlobalMemory textBlock;
  if (copy.WithBytes) bytesBlock = Allocate(CountBytes + static_cast<std::size_t>(copy.Count));
  if (copy.Text)
    textBlock = Allocate((EncodedLength(*copy.Text, static_cast<std::size_t>(copy.Count)) + 1) *
                         (wide ? sizeof(wchar_t) : sizeof(char)));
  if ((copy.WithBytes && !bytesBlock) || (copy.Text && !textBlock)) return NotEnoughMemory(copy.Count);
  {
    void* const bytes = bytesBlock ? ::GlobalLock(bytesBlock.Get()) : nullptr;
    void* const text = textBlock ? ::GlobalLock(textBlock.Get()) : nullptr;
    const TScopeExit unlock{[&] {
      if (bytes) ::GlobalUnlock(bytesBlock.Get());
      if (text) ::GlobalUnlock(textBlock.Get());
    }};
    if ((bytesBlock && !bytes) || (textBlock && !text)) return NotEnoughMemory(copy.Count);
    FillBlocks(editor, copy, bytes, text);
  }
  if (!::OpenClipboard(FOwner)) return "The clipboard is in use by another program. Try again.";
  const TScopeExit close{[] { ::CloseClipboard(); }};
  ::EmptyClipboard();
  // The clipboard owns a block once it took it.
  if (bytesBlock && ::SetClipboardData(OwnFormat(), bytesBlock.Get())) bytesBlock.Detach();
  if (textBlock && ::SetClipboardData(wide ? CF_UNICODETEXT : CF_TEXT, textBlock.Get())) textBlock.Detach();
  if (bytesBlock || textBlock) {
    ::EmptyClipboard();
    return "The clipboard did not take " + ClipboardSizeText(copy.Count) + ".";
  }
  return {};
}

namespace {

// The text of a locked block, ending at its first 0 or at the block's end.
template <typename TChar>
std::basic_string_view<TChar> TextOfBlock(HGLOBAL block, const void* data) {
  const std::size_t room = ::GlobalSize(block) / sizeof(TChar);
  const auto* text = static_cast<const TChar*>(data);
  return {text, static_cast<std::size_t>(std::find(text, text + room, TChar{}) - text)};
}

// ANSI text widens without loss; the commands bring it back to ANSI with
// the one rule for characters the page lacks.
std::u16string WideOfAnsi(std::string_view ansi) {
  if (ansi.empty()) return {};
  const int length = static_cast<int>(ansi.size());
  std::wstring wide(static_cast<std::size_t>(::MultiByteToWideChar(CP_ACP, 0, ansi.data(), length, nullptr, 0)), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, ansi.data(), length, wide.data(), static_cast<int>(wide.size()));
  return {wide.begin(), wide.end()};
}

}  // namespace

TClipboardRead TWin32Clipboard::Read(const std::function<void(std::span<const std::uint8_t>)>& takeOwnBlock) {
  if (!::OpenClipboard(FOwner)) return {ccFailed, {}, "The clipboard is in use by another program. Try again."};
  const TScopeExit close{[] { ::CloseClipboard(); }};
  for (const UINT format : {OwnFormat(), UINT{CF_UNICODETEXT}, UINT{CF_TEXT}}) {
    HGLOBAL const block = ::GetClipboardData(format);
    if (!block) continue;
    const void* const data = ::GlobalLock(block);
    if (!data) continue;
    const TScopeExit unlock{[block] { ::GlobalUnlock(block); }};
    if (format == CF_UNICODETEXT) {
      const std::wstring_view wide = TextOfBlock<wchar_t>(block, data);
      return {ccText, std::u16string(wide.begin(), wide.end()), {}};
    }
    if (format == CF_TEXT) return {ccText, WideOfAnsi(TextOfBlock<char>(block, data)), {}};
    takeOwnBlock({static_cast<const std::uint8_t*>(data), static_cast<std::size_t>(::GlobalSize(block))});
    return {ccBytes, {}, {}};
  }
  return {};
}

bool PutTextOnClipboard(HWND owner, const std::string& text) {
  const std::wstring wide = WideFromUtf8(text);
  const std::size_t size = (wide.size() + 1) * sizeof(wchar_t);
  TGlobalMemory block = Allocate(size);
  if (!block) return false;
  void* const target = ::GlobalLock(block.Get());
  if (!target) return false;
  std::memcpy(target, wide.c_str(), size);
  ::GlobalUnlock(block.Get());
  if (!::OpenClipboard(owner)) return false;
  const TScopeExit close{[] { ::CloseClipboard(); }};
  ::EmptyClipboard();
  // The clipboard owns the block once it took it.
  if (!::SetClipboardData(CF_UNICODETEXT, block.Get())) return false;
  block.Detach();
  return true;
}
