// Go To, the bytes per line and Checksums as the user meets them: what each
// offers, the answers it refuses until one fits, where it goes or what it
// shows, and that none of them edits.
#include "hexedit/view_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing_fixture.h"
#include "hexedit/checksums.h"
#include "hexedit/goto_offset.h"
#include "recording_program_ui.h"

namespace {

class ViewCommands : public EditingWindow {
 protected:
  // Queues one answer; forms take the answers in order, and once the queue is empty the next form
  // ends cancelled.
  void Answer(std::vector<std::string> lines) { ui.FormAnswers.push_back({std::move(lines), false}); }
  std::string Offered() const { return ui.Forms.empty() ? std::string() : ui.Forms.back().Offered.Lines.at(0); }

  TRecordingProgramUi ui;
  // Declared after ui, so ui is built before the commands take a reference to it.
  TViewCommands commands{hex, ui};
};

TEST_F(ViewCommands, GoToOffersTheCaretAndMovesItThereInBothModes) {
  struct TCase {
    int Caret;
    const char* Typed;
    int Lands;
  };
  // The document has 40 bytes here, so end-1 lands on 39. Plus and minus count from the caret, so
  // +10 from 5 lands on 15, and spaces around terms are allowed.
  const TCase cases[] = {{5, "0x20", 32},  {5, "$1F", 31},   {5, "12", 12},         {5, "+10", 15},
                         {20, "-0x14", 0}, {5, "end-1", 39}, {5, " end - 0x8 ", 32}};
  for (const bool insertMode : {false, true}) {
    hex.SetAllowInsertMode(true);
    hex.SetInsertMode(insertMode);
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(c.Typed) + (insertMode ? ", insert mode" : ", overwrite mode"));
      hex.SetSelStart(c.Caret);
      Answer({c.Typed});
      commands.GoTo();
      // The form offers the caret as it was before the jump, written by HexNumber.
      EXPECT_EQ(Offered(), HexNumber(static_cast<unsigned>(c.Caret)));
      EXPECT_EQ(hex.CaretPosition(), c.Lands);
    }
  }
  EXPECT_EQ(ui.Forms.back().Question.Title, "Go To");
  EXPECT_FALSE(hex.Modified());
  EXPECT_TRUE(ui.FormRefusals.empty());
}

TEST_F(ViewCommands, GoToRefusesAnOffsetOutsideTheDocumentAndLeavesTheCaretWhenCancelled) {
  hex.SetSelStart(7);
  Answer({"40"});
  Answer({"-8"});
  Answer({"end-0"});
  Answer({"zz"});
  commands.GoTo();
  // 40 and end-0 are one past the last byte, -8 from 7 would be -1, and zz is no number. That
  // makes four refusals, after which no answers are left.
  ASSERT_EQ(ui.FormRefusals.size(), 4u);
  for (const std::string& refusal : ui.FormRefusals) EXPECT_FALSE(refusal.empty());
  EXPECT_EQ(hex.CaretPosition(), 7) << "cancelled after the refusals";

  Answer({"+32"});
  commands.GoTo();
  EXPECT_EQ(hex.CaretPosition(), 39);
}

TEST_F(ViewCommands, BytesPerLineOffersTheCurrentCountAndTakesOneTo256) {
  hex.SetBytesPerLine(16);
  Answer({"0"});
  Answer({"257"});
  Answer({"24"});
  // 0 and 257 fall outside 1 to 256 and are refused before 24 is taken.
  commands.AskBytesPerLine();
  EXPECT_EQ(Offered(), "16");
  EXPECT_EQ(ui.FormRefusals.size(), 2u);
  EXPECT_EQ(hex.BytesPerLine(), 24);

  commands.AskBytesPerLine();  // cancelled
  // With no answer queued the form is cancelled; it offers the count just set.
  EXPECT_EQ(Offered(), "24");
  EXPECT_EQ(hex.BytesPerLine(), 24);
}

TEST_F(ViewCommands, ChecksumsAreShownForTheSelectionAsLongWork) {
  LoadDocument(hex, "xabcx");
  // SelectRange includes its end, so 1 to 3 covers abc, three bytes.
  hex.SelectRange(1, 3);
  commands.ShowChecksums();
  ASSERT_EQ(ui.Checksums.size(), 1u);
  EXPECT_EQ(ui.Activities, std::vector<std::string>{"Computing checksums"});
  EXPECT_FALSE(ui.Checksums[0].Range.WholeDocument);
  EXPECT_EQ(ui.Checksums[0].Range.Count, 3);
  EXPECT_EQ(ui.Checksums[0].Digests[0], "352441c2") << "CRC-32 of abc";
  EXPECT_TRUE(ui.Told.empty());
}

TEST_F(ViewCommands, StoppedChecksumsShowNothingAndSaySo) {
  LoadDocument(hex, 3 * DefaultChecksumPiece);
  ui.StopWork = true;
  commands.ShowChecksums();
  EXPECT_TRUE(ui.Checksums.empty());
  // A stopped run shows no checksums, says so in the status and leaves no progress behind.
  EXPECT_EQ(ui.Status, "Checksums stopped.");
  EXPECT_TRUE(ui.Progress.empty());
}

}  // namespace
