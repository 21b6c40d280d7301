#include "hexedit/status_layout.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "hexedit/window_view.h"

namespace {

// The order in which panes step aside: the least read first, the caret's
// offset last.
constexpr std::array DropOrder{spUndo, spModified, spMode, spSize, spSelection, spCaret};

// A pane whose text comes and goes keeps the width of its widest text, so
// that the panes to its left do not jump.
std::string WidestText(int part) {
  switch (part) {
    case spMode:
      return "Overwrite";
    case spModified:
      return "Modified";
    default:
      return {};
  }
}

int RoundUp(int width, int step) { return step > 1 ? (width + step - 1) / step * step : width; }

}  // namespace

TStatusLayout LayOutStatusBar(const std::vector<std::string>& texts, const TTextWidth& textWidth,
                              const TStatusMeasures& measures) {
  const int count = static_cast<int>(texts.size());
  TStatusLayout layout{std::vector<int>(texts.size()), texts};
  if (count == 0) return layout;
  std::vector<int> needed(texts.size(), 0);
  for (int part = 1; part < count; ++part) {
    const int text = std::max(textWidth(texts[part]), textWidth(WidestText(part)));
    needed[part] = RoundUp(text + measures.PartPadding, measures.WidthStep);
  }
  needed[count - 1] += measures.GripWidth;
  const int message = texts[spMessage].empty() ? 0 : textWidth(texts[spMessage]) + measures.PartPadding;
  int panes = std::accumulate(needed.begin() + 1, needed.end(), 0);
  for (const int part : DropOrder) {
    if (panes + message <= measures.BarWidth) break;
    if (part >= count) continue;
    // The last part keeps the room under the size grip.
    const int kept = part == count - 1 ? measures.GripWidth : 0;
    panes -= needed[part] - kept;
    needed[part] = kept;
    layout.Texts[part].clear();
  }
  needed[spMessage] = std::max(0, measures.BarWidth - panes);
  std::partial_sum(needed.begin(), needed.end(), layout.Rights.begin());
  return layout;
}
