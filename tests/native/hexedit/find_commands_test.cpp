#include "hexedit/find_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing_modes.h"
#include "hexedit/replace.h"
#include "hexeditor_fixture.h"
#include "platform/system/file_stream.h"
#include "recording_program_ui.h"

namespace {

TFindOptions Text(const std::string& text) { return {.Text = text}; }
TReplaceOptions TextReplace(const std::string& what, const std::string& with) { return {Text(what), with}; }

class FindCommands : public HexEditorWindow {
 protected:
  std::string Document() {
    const std::vector<std::uint8_t> bytes = hex.GetBytes(0, hex.DataSize());
    return {bytes.begin(), bytes.end()};
  }
  // Each mode as the program uses it: insert mode allowed, then on or off.
  void UseMode(bool insertMode) {
    hex.SetAllowInsertMode(true);
    hex.SetInsertMode(insertMode);
    ASSERT_EQ(hex.InsertModeActive(), insertMode);
  }

  TRecordingProgramUi ui;
  TFindCommands commands{hex, ui};
};

TEST_F(FindCommands, AFoundMatchIsSelectedWholeInEitherMode) {
  for (const bool insertMode : Modes) {
    SCOPED_TRACE(insertMode ? "insert mode" : "overwrite mode");
    LoadDocument(hex, std::string_view("xxGLIBC_2yyyGLIBC_2z"));
    UseMode(insertMode);
    commands.Search(Text("GLIBC_2"), TSearchDirection::Forward);
    EXPECT_EQ(hex.SelStart(), 2);
    EXPECT_EQ(hex.SelLength(), 7);
    ASSERT_TRUE(commands.FindNext());
    EXPECT_EQ(hex.SelStart(), 12);
    EXPECT_EQ(hex.SelLength(), 7);
    ASSERT_TRUE(commands.FindPrevious());
    EXPECT_EQ(hex.SelStart(), 2);
    EXPECT_EQ(hex.SelLength(), 7);
  }
}

TEST_F(FindCommands, ReplaceFindsFirstThenReplacesEachMatchInEitherMode) {
  for (const bool insertMode : Modes) {
    SCOPED_TRACE(insertMode ? "insert mode" : "overwrite mode");
    LoadDocument(hex, std::string_view("GLIBC_2.0 GLIBC_2.1"));
    UseMode(insertMode);
    const TReplaceOptions options = TextReplace("GLIBC", "GLIBX");
    commands.Act(options, TReplaceAction::Replace);
    EXPECT_EQ(Document(), "GLIBC_2.0 GLIBC_2.1");
    EXPECT_FALSE(hex.Modified());
    commands.Act(options, TReplaceAction::Replace);
    EXPECT_EQ(Document(), "GLIBX_2.0 GLIBC_2.1");
    EXPECT_EQ(hex.SelStart(), 10);
    EXPECT_EQ(hex.SelLength(), 5);
    commands.Act(options, TReplaceAction::Replace);
    EXPECT_EQ(Document(), "GLIBX_2.0 GLIBX_2.1");
    EXPECT_TRUE(hex.Modified());
    EXPECT_EQ(hex.UndoCount(), 2);
  }
}

struct TReplaceAllCase {
  const char* Document;
  const char* What;
  const char* With;
  const char* Result;
  const char* Told;
};

// The user's cases: a three-byte text replaced in place, a growing and a
// shrinking one, and a match at the very end.
constexpr TReplaceAllCase ReplaceAllCases[] = {
    {"aXa-aXa-aXa", "aXa", "bYb", "bYb-bYb-bYb", "Replaced 3 occurrences."},
    {"..GLIBC..GLIBC", "GLIBC", "GLIBX", "..GLIBX..GLIBX", "Replaced 2 occurrences."},
    {"aXa-aXa-aXa", "aXa", "Q", "Q-Q-Q", "Replaced 3 occurrences."},
    {"aXa-aXa-aXa", "X", "XXX", "aXXXa-aXXXa-aXXXa", "Replaced 3 occurrences."},
    {"abc", "c", "", "ab", "Replaced 1 occurrence."},
};

TEST_F(FindCommands, Utf16TextIsFoundAndReplacedAsItsCodeUnitsInEitherMode) {
  using namespace std::string_literals;
  // "Ab" in UTF-16 LE at 0, "aB" at 4 and "Ab" in UTF-16 BE at 8.
  const std::string document = "A\0b\0a\0B\0\0A\0b"s;
  for (const bool insertMode : Modes) {
    SCOPED_TRACE(insertMode ? "insert mode" : "overwrite mode");
    LoadDocument(hex, std::string_view(document));
    UseMode(insertMode);
    const TFindOptions le{.Text = "Ab", .Kind = TPatternKind::pkUtf16LE};
    // Ignore case means nothing to UTF-16: 00 61 00 42 at 3 is no match.
    const TFindOptions be{.Text = "Ab", .Kind = TPatternKind::pkUtf16BE, .IgnoreCase = true};
    commands.Search(be, TSearchDirection::Forward);
    EXPECT_EQ(hex.SelStart(), 8);
    EXPECT_EQ(hex.SelLength(), 4);
    commands.Search(le, TSearchDirection::Forward);
    EXPECT_EQ(hex.SelStart(), 0) << "past the end, on from the start";
    EXPECT_EQ(hex.SelLength(), 4);

    commands.Act({le, "\xC5\x99"}, TReplaceAction::ReplaceAll);  // U+0159
    EXPECT_EQ(Document(), "\x59\x01"s + "a\0B\0\0A\0b"s);
    ASSERT_TRUE(hex.Undo());
    EXPECT_EQ(Document(), document);
  }
}

TEST_F(FindCommands, ReplaceAllWritesWhatAPlainReplacementWritesInEitherMode) {
  for (const bool insertMode : Modes) {
    for (const TReplaceAllCase& c : ReplaceAllCases) {
      SCOPED_TRACE(::testing::Message() << c.Document << ": " << c.What << " -> " << c.With
                                        << (insertMode ? " (insert mode)" : ""));
      LoadDocument(hex, std::string_view(c.Document));
      UseMode(insertMode);
      commands.Act(TextReplace(c.What, c.With), TReplaceAction::ReplaceAll);
      EXPECT_EQ(Document(), c.Result);
      EXPECT_EQ(ui.LastTold(), c.Told);
      EXPECT_EQ(ui.Status, c.Told);
      EXPECT_EQ(hex.UndoCount(), 1);
      ASSERT_TRUE(hex.Undo());
      EXPECT_EQ(Document(), c.Document);
    }
  }
}

}  // namespace

namespace {

// A Replace All whose writing fails (a full temporary folder fails a write
// the same way) changes nothing: the bytes, Modified, the undo steps and the
// selection are as before, the user is told the cause, and no progress text
// stays behind. Every write it makes is tried as the failing one, in both modes.
TEST_F(FindCommands, AReplaceAllThatFailsMidwayChangesNothingAndSaysWhy) {
  const std::string document = "aXa-aXa-aXa-aXa";
  for (const bool insertMode : Modes) {
    int failures = 0;
    for (int failing = 1; failing < 40; ++failing) {
      SCOPED_TRACE(::testing::Message() << "write " << failing << (insertMode ? " (insert mode)" : ""));
      LoadDocument(hex, std::string_view(document));
      UseMode(insertMode);
      hex.SelectRange(1, 2);
      ui.Told.clear();
      InjectWriteFailure(failing);
      commands.Act(TextReplace("aXa", "bYYb"), TReplaceAction::ReplaceAll);
      const bool failed = ui.LastTold() != "Replaced 4 occurrences.";
      InjectWriteFailure(0);
      if (!failed) {
        EXPECT_EQ(Document(), "bYYb-bYYb-bYYb-bYYb");
        break;  // every write was tried
      }
      ++failures;
      EXPECT_EQ(Document(), document);
      EXPECT_FALSE(hex.Modified());
      EXPECT_EQ(hex.UndoCount(), 0);
      EXPECT_EQ(hex.SelStart(), 1);
      EXPECT_EQ(hex.SelLength(), 2);
      ASSERT_EQ(ui.Told.size(), 1u);
      EXPECT_EQ(ui.Told[0].Kind, TNotice::Failure);
      EXPECT_TRUE(
          ui.LastTold().starts_with("Replace All could not replace the 4 occurrences, and the document is as it was."))
          << ui.LastTold();
      EXPECT_EQ(ui.Status, "Replace All failed; nothing was replaced.");
      EXPECT_EQ(ui.Progress, "");
    }
    EXPECT_GT(failures, 0);
  }
}

// A Replace whose writing fails is told with its cause; the document stays.
TEST_F(FindCommands, AReplaceThatFailsSaysWhyAndChangesNothing) {
  for (const bool insertMode : Modes) {
    SCOPED_TRACE(insertMode ? "insert mode" : "overwrite mode");
    LoadDocument(hex, std::string_view("aXa-aXa"));
    UseMode(insertMode);
    const TReplaceOptions options = TextReplace("aXa", "bYYb");
    commands.Act(options, TReplaceAction::Replace);
    ASSERT_EQ(hex.SelLength(), 3);
    ui.Told.clear();
    InjectWriteFailure(1);
    commands.Act(options, TReplaceAction::Replace);
    InjectWriteFailure(0);
    ASSERT_EQ(ui.Told.size(), 1u);
    EXPECT_EQ(ui.Told[0].Kind, TNotice::Failure);
    EXPECT_FALSE(ui.Told[0].Text.empty());
    EXPECT_EQ(Document(), "aXa-aXa");
    EXPECT_FALSE(hex.Modified());
    EXPECT_EQ(hex.UndoCount(), 0);
  }
}

// Written in parts (a stretch longer than one undo step), a failure in a
// later part takes the parts before it back.
TEST_F(FindCommands, AReplaceAllInPartsThatFailsTakesItsEarlierPartsBack) {
  const std::string document = "aXa.......aXa.......aXa.......aXa";
  for (const bool insertMode : Modes) {
    int failures = 0;
    for (int failing = 1; failing < 60; ++failing) {
      SCOPED_TRACE(::testing::Message() << "write " << failing << (insertMode ? " (insert mode)" : ""));
      LoadDocument(hex, std::string_view(document));
      UseMode(insertMode);
      const TMatches matches = FindAllMatches(hex, {{'a', 'X', 'a'}, 0, false, false}, 7, {});
      ASSERT_EQ(matches.Positions.size(), 4u);
      InjectWriteFailure(failing);
      bool threw = false;
      try {
        ReplaceMatches(hex, matches.Positions, 3, {'b'}, 12);
      } catch (const Exception&) {
        threw = true;
      }
      InjectWriteFailure(0);
      if (!threw) {
        EXPECT_EQ(Document(), "b.......b.......b.......b");
        EXPECT_EQ(hex.UndoCount(), 4);
        break;
      }
      ++failures;
      EXPECT_EQ(Document(), document);
      EXPECT_FALSE(hex.Modified());
    }
    EXPECT_GT(failures, 3);  // failures struck in later parts too
  }
}

}  // namespace
