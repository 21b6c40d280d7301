#include "hexedit/recent_files.h"

#include <algorithm>

#include "hexedit/settings_store.h"

namespace {

std::string RecentKey(std::size_t index) { return "Recent" + std::to_string(index + 1); }

// One code point of UTF-8 at text[at], moving at past it; a broken sequence
// counts as its first byte.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (extra > 0 && at + static_cast<std::size_t>(extra) > text.size()) return lead;
  char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
  for (; extra > 0; --extra) code = code << 6 | (static_cast<unsigned char>(text[at++]) & 0x3F);
  return code;
}

// Lower case for ASCII, Latin-1 and Latin Extended-A, where Czech and the
// other Central European letters live; other letters compare as they are.
char32_t FoldCase(char32_t code) {
  if (code >= 'A' && code <= 'Z') return code + 32;
  if (code >= 0xC0 && code <= 0xDE && code != 0xD7) return code + 32;
  if (code == 0x178) return 0xFF;
  // Latin Extended-A pairs upper and lower case on even and odd code points,
  // apart from two stretches that pair them the other way round.
  const bool oddUpper = (code >= 0x139 && code <= 0x148) || (code >= 0x179 && code <= 0x17E);
  if (code >= 0x100 && code <= 0x17F && code != 0x130 && code != 0x131 && code != 0x138 && code != 0x149 &&
      code != 0x178 && code != 0x17F) {
    if (oddUpper ? code % 2 == 1 : code % 2 == 0) return code + 1;
  }
  return code;
}

}  // namespace

bool SameFileName(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size())
    if (FoldCase(NextCodePoint(a, i)) != FoldCase(NextCodePoint(b, j))) return false;
  return i == a.size() && j == b.size();
}

void TRecentFiles::Add(const std::string& name) {
  Remove(name);
  FNames.insert(FNames.begin(), name);
  if (FNames.size() > Capacity) FNames.resize(Capacity);
}

bool TRecentFiles::Remove(const std::string& name) {
  return std::erase_if(FNames, [&](const std::string& listed) { return SameFileName(listed, name); }) > 0;
}

void TRecentFiles::Load(TSettingsStore& store) {
  FNames.clear();
  // Oldest first, so that each Add puts the newer one above it.
  for (std::size_t index = Capacity; index-- > 0;) {
    const auto name = store.ReadText(RecentKey(index));
    if (name && !name->empty()) Add(*name);
  }
}

void TRecentFiles::Save(TSettingsStore& store) const {
  for (std::size_t index = 0; index < Capacity; ++index) {
    if (index < FNames.size())
      store.WriteText(RecentKey(index), FNames[index]);
    else
      store.Remove(RecentKey(index));
  }
}

std::string RecentFileCaption(std::size_t index, std::string_view name) {
  std::string caption(1, '&');
  caption += std::to_string(index + 1);
  caption += ' ';
  for (const char c : name) {
    if (c == '&') caption += '&';
    caption += c;
  }
  return caption;
}
