// The status bar's parts at the window widths people use, at 96 and 144
// pixels per inch: every text shown whole, a message always whole, and the
// panes stepping aside for it only as far as it needs.
#include "hexedit/status_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hexedit/window_view.h"

namespace {

// The system's status bar font, about 6 pixels a character at 96 pixels per
// inch and 9 at 144.
struct TScreen {
  int PixelsPerInch;
  // Integer scaling that truncates: at 144 pixels per inch a character is 6*144/96 = 9 pixels, and
  // the measures 10, 16 and 8 become 15, 24 and 12.
  int Scaled(int designPixels) const { return designPixels * PixelsPerInch / 96; }
  int CharacterWidth() const { return Scaled(6); }
  // The bar width is passed through unscaled; only the three design lengths follow the screen, so
  // at 96 pixels per inch they are exactly 10, 16 and 8.
  TStatusMeasures Measures(int barWidth) const { return {barWidth, Scaled(10), Scaled(16), Scaled(8)}; }
};

// Seven texts in part order with the message slot empty. The other six come to 117 characters,
// which is 702 pixels at 96 and 1053 at 144, so the 144 rows at 800 and 1024 must drop panes.
const std::vector<std::string> BusyDocument{"",
                                            "Offset: 0x15AB (5547)",
                                            "Selected: 0x15AB (5547) - 0x15B2 (5554), 8 bytes",
                                            "Overwrite",
                                            "Modified",
                                            "Undo: Typing",
                                            "Size: 0x1F40 (8000)"};

std::vector<std::string> WithMessage(std::string message) {
  std::vector<std::string> texts = BusyDocument;
  texts[spMessage] = std::move(message);
  return texts;
}

struct TLayoutCase {
  int PixelsPerInch;
  int BarWidth;
  std::vector<std::string> Texts;
  // How many panes step aside (DropOrder: Undo, Modified, Mode, Size, ...).
  int PanesAside;
};

// 53 characters, which is 318 pixels at 96 and 477 at 144. That is long enough to push panes aside
// on every bar except 1280 at 96.
const std::string WrapNotice = "Passed the end of the file; continued from the start.";

const TLayoutCase LayoutCases[] = {
    {96, 800, BusyDocument, 0},
    {96, 1024, BusyDocument, 0},
    {96, 1280, BusyDocument, 0},
    {144, 800, BusyDocument, 4},
    {144, 1024, BusyDocument, 2},
    {144, 1280, BusyDocument, 0},
    {96, 800, WithMessage(WrapNotice), 4},
    {96, 1024, WithMessage(WrapNotice), 2},
    {96, 1280, WithMessage(WrapNotice), 0},
    {144, 800, WithMessage(WrapNotice), 5},
    {144, 1024, WithMessage(WrapNotice), 5},
    {144, 1280, WithMessage(WrapNotice), 4},
    {96, 800, WithMessage("Found at 0x10 (16)."), 2},
};

TEST(StatusLayout, EveryTextShowsWholeAndAMessageComesFirst) {
  for (const TLayoutCase& c : LayoutCases) {
    const TScreen screen{c.PixelsPerInch};
    const TStatusMeasures measures = screen.Measures(c.BarWidth);
    const auto width = [&](const std::string& text) { return static_cast<int>(text.size()) * screen.CharacterWidth(); };
    const TStatusLayout layout = LayOutStatusBar(c.Texts, width, measures);
    const std::string where = std::to_string(c.BarWidth) + " px at " + std::to_string(c.PixelsPerInch) + " ppi, \"" +
                              c.Texts[spMessage] + "\"";
    ASSERT_EQ(layout.Rights.size(), c.Texts.size()) << where;
    ASSERT_EQ(layout.Texts.size(), c.Texts.size()) << where;
    // The parts fill the bar: the last right edge is the bar width itself.
    EXPECT_EQ(layout.Rights.back(), c.BarWidth) << where;
    EXPECT_EQ(layout.Texts[spMessage], c.Texts[spMessage]) << where << ": the message never steps aside";
    int aside = 0;
    // Each part's width is its right edge less the previous one, with the first part starting at
    // 0.
    int left = 0;
    for (std::size_t part = 0; part < c.Texts.size(); ++part) {
      const int partWidth = layout.Rights[part] - left;
      left = layout.Rights[part];
      EXPECT_GE(partWidth, 0) << where << ", part " << part;
      if (layout.Texts[part].empty()) {
        // An emptied part counts as stepped aside only if it had a text and is not the message; a
        // pane that was empty to begin with is not counted.
        aside += part != spMessage && !c.Texts[part].empty();
        continue;
      }
      EXPECT_EQ(layout.Texts[part], c.Texts[part]) << where;
      // Only the last part must also leave room for the size grip.
      const int grip = part + 1 == c.Texts.size() ? measures.GripWidth : 0;
      EXPECT_GE(partWidth, width(c.Texts[part]) + measures.PartPadding + grip)
          << where << ": \"" << c.Texts[part] << "\" is cut";
    }
    EXPECT_EQ(aside, c.PanesAside) << where;
  }
}

TEST(StatusLayout, PanesStepAsideLeastReadFirstAndTheSizeGripKeepsItsRoom) {
  const TScreen screen{96};
  const auto width = [&](const std::string& text) { return static_cast<int>(text.size()) * screen.CharacterWidth(); };
  const TStatusLayout layout = LayOutStatusBar(WithMessage(WrapNotice), width, screen.Measures(800));
  EXPECT_EQ(layout.Texts,
            (std::vector<std::string>{WrapNotice, BusyDocument[spCaret], BusyDocument[spSelection], "", "", "", ""}));
  EXPECT_EQ(layout.Rights[spSize] - layout.Rights[spUndo], 16) << "the grip's room";
  // Mode, Modified and Undo end at the same edge as Selection, so the three emptied panes take no
  // width; only the empty Size part keeps room.
  EXPECT_EQ(layout.Rights[spUndo], layout.Rights[spSelection]);
}

TEST(StatusLayout, PanesKeepTheirWidthWhileTheirTextComesAndGoesOrItsDigitsChange) {
  const TScreen screen{96};
  const auto width = [&](const std::string& text) { return static_cast<int>(text.size()) * screen.CharacterWidth(); };
  std::vector<std::string> texts = BusyDocument;
  const TStatusLayout modified = LayOutStatusBar(texts, width, screen.Measures(1024));
  // Clearing Modified and shortening the mode text from 9 to 6 characters must not move any edge,
  // so no pane gives its room to another.
  texts[spModified].clear();
  texts[spMode] = "Insert";
  texts[spCaret] = "Offset: 0x15AC (5548)";
  const TStatusLayout unmodified = LayOutStatusBar(texts, width, screen.Measures(1024));
  EXPECT_EQ(unmodified.Rights, modified.Rights);
}

}  // namespace
