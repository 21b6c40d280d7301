// Find: the first occurrence of a byte pattern in a range of the document.
// The working file is scanned in blocks of the read window's size that
// overlap by the pattern's length less one, so an occurrence across a block
// border is seen whole and memory stays bounded whatever the document's size.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "hexeditor/document/document.h"
#include "hexeditor/document/pattern_search.h"
#include "hexeditor/document/translation.h"
#include "platform/system/code_pages/code_pages.h"

namespace {

// Patterns longer than this would leave the window too little room per
// block; they get a block buffer of their own.
constexpr std::size_t LongestWindowPattern = ReadWindowSize / 2;

}  // namespace

bool THexDocument::SearchFits(int count, int startPos, int endPos) {
  const int size = DataSize();
  if (endPos >= size) endPos = size - 1;
  return count >= 1 && std::int64_t{startPos} + count <= std::int64_t{endPos} + 1;
}

// The read window afterwards: it holds the last block read, or nothing after
// a case-insensitive search (its copy was lower-cased); the size cache is
// empty, as after any window reload. A pattern longer than half the window
// is scanned in a buffer of its own and leaves the window as it was.
int THexDocument::Find(std::uint8_t* pattern, int count, int startPos, int endPos, bool ignoreCase,
                       TTranslationType patternTranslation) {
  if (!SearchFits(count, startPos, endPos)) return -1;
  endPos = std::min(endPos, DataSize() - 1);

  // The document is never translated: the pattern is brought into its code page.
  if (patternTranslation != ttAnsi) TranslateBuffer(patternTranslation, pattern, pattern, count);
  if (ignoreCase) CodePages().AnsiLowerCase(pattern, static_cast<std::size_t>(count));

  const auto length = static_cast<std::size_t>(count);
  TPatternSearch search(pattern, length);
  const bool useWindow = length <= LongestWindowPattern;
  std::vector<std::uint8_t> ownBlock;
  if (!useWindow) ownBlock.resize(2 * length);
  std::uint8_t* const block = useWindow ? FReadWindow.get() : ownBlock.data();
  const std::size_t capacity = useWindow ? std::size_t{ReadWindowSize} : ownBlock.size();

  std::int64_t blockStart = startPos;
  for (;;) {
    if (useWindow) FWindowStart = -1;
    // A whole window's worth is read even past endPos, so the window stays valid.
    const std::size_t got = WorkingFile->ReadAt(blockStart, block, capacity);
    if (useWindow) {
      FCachedSize = -1;
      if (!ignoreCase) FWindowStart = static_cast<int>(blockStart);
    }
    const std::int64_t inRange = std::min<std::int64_t>(static_cast<std::int64_t>(got), endPos + 1 - blockStart);
    const auto usable = static_cast<std::size_t>(inRange);
    if (ignoreCase) CodePages().AnsiLowerCase(block, usable);
    const std::size_t offset = search.FindIn(block, usable);
    if (offset != TPatternSearch::NotFound) return static_cast<int>(blockStart + static_cast<std::int64_t>(offset));
    // Done at the end of the range; a short read also means the end of the file.
    if (blockStart + static_cast<std::int64_t>(usable) > endPos || usable < capacity) return -1;
    blockStart += static_cast<std::int64_t>(usable - (length - 1));
  }
}
