// How wide each part of the status bar is, from the widths of the texts it
// shows as the window measures them in its font and at its pixels per inch.
// The panes (caret, selection, mode, ...) are as wide as their texts; the
// message about the last action takes what they leave. A message comes
// first: when it does not fit beside the panes, the panes the user reads
// least step aside (they show nothing) until it does. Without a message a
// bar too narrow for every pane drops them in the same order rather than
// cut one.
#pragma once

#include <functional>
#include <string>
#include <vector>

// What the bar's window measures besides the texts, in its pixels.
struct TStatusMeasures {
  int BarWidth = 0;
  // The room a part takes around its text: its edges and margins.
  int PartPadding = 0;
  // The size grip over the right end of the last part.
  int GripWidth = 0;
  // Pane widths are rounded up to this step, so that they do not twitch
  // with every digit of an offset.
  int WidthStep = 1;
};

struct TStatusLayout {
  // Each part's right edge, left to right (as SB_SETPARTS takes them); the
  // last is the bar's width. A pane that steps aside has no width.
  std::vector<int> Rights;
  // The text each part shows: a pane that stepped aside shows none.
  std::vector<std::string> Texts;
};

using TTextWidth = std::function<int(const std::string& text)>;

// texts in the order of TWindowView::StatusParts: the message first.
TStatusLayout LayOutStatusBar(const std::vector<std::string>& texts, const TTextWidth& textWidth,
                              const TStatusMeasures& measures);
