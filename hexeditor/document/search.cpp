// Find: the first occurrence of a byte pattern in a range of the document.
// The working file is scanned in blocks of a buffer of the search's own that
// overlap by the pattern's length less one, so an occurrence across a block
// border is seen whole and memory stays bounded whatever the document's size.
// Blocks are large: each read is a call into the system, which costs far more
// than scanning the bytes it brings.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <numeric>

#include "hexeditor/document/document.h"
#include "hexeditor/document/pattern_search.h"
#include "hexeditor/document/translation.h"
#include "platform/system/code_pages/code_pages.h"

namespace {

// What each byte becomes when case is ignored.
TFoldTable LowerCaseTable() {
  TFoldTable table{};
  std::iota(table.begin(), table.end(), std::uint8_t{0});
  CodePages().AnsiLowerCase(table.data(), table.size());
  return table;
}

}  // namespace

TPatternSearch DocumentPatternSearch(std::uint8_t* pattern, int count, bool ignoreCase,
                                     TTranslationType patternTranslation) {
  // The document is never translated: the pattern is brought into its code page.
  if (patternTranslation != ttAnsi) TranslateBuffer(patternTranslation, pattern, pattern, count);
  TFoldTable lowerCase{};
  if (ignoreCase) {
    lowerCase = LowerCaseTable();
    CodePages().AnsiLowerCase(pattern, static_cast<std::size_t>(count));
  }
  return TPatternSearch(pattern, static_cast<std::size_t>(count), ignoreCase ? &lowerCase : nullptr);
}

bool THexDocument::SearchFits(int count, int startPos, int endPos) {
  const int size = DataSize();
  if (endPos >= size) endPos = size - 1;
  return count >= 1 && std::int64_t{startPos} + count <= std::int64_t{endPos} + 1;
}

// The read window and the size cache are left as they were: the search
// reads through a buffer of its own.
int THexDocument::Find(std::uint8_t* pattern, int count, int startPos, int endPos, bool ignoreCase,
                       TTranslationType patternTranslation) {
  if (!SearchFits(count, startPos, endPos)) return -1;
  endPos = std::min(endPos, DataSize() - 1);

  TPatternSearch search = DocumentPatternSearch(pattern, count, ignoreCase, patternTranslation);
  const auto length = static_cast<std::size_t>(count);
  // No more than the range needs, and room for two patterns at least.
  const auto range = static_cast<std::size_t>(std::int64_t{endPos} - startPos + 1);
  const std::size_t capacity = std::max(std::min(std::size_t{SearchBlockSize}, range), 2 * length);
  const std::unique_ptr<std::uint8_t[]> block(new std::uint8_t[capacity]);

  std::int64_t blockStart = startPos;
  for (;;) {
    const std::int64_t wanted = std::min<std::int64_t>(static_cast<std::int64_t>(capacity), endPos + 1 - blockStart);
    const std::size_t usable = WorkingFile->ReadAt(blockStart, block.get(), static_cast<std::size_t>(wanted));
    const std::size_t offset = search.FindIn(block.get(), usable);
    if (offset != TPatternSearch::NotFound) return static_cast<int>(blockStart + static_cast<std::int64_t>(offset));
    // Done at the end of the range; a short read also means the end of the file.
    if (blockStart + static_cast<std::int64_t>(usable) > endPos || usable < static_cast<std::size_t>(wanted)) return -1;
    blockStart += static_cast<std::int64_t>(usable - (length - 1));
  }
}
