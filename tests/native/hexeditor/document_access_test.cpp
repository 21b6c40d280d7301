// The document's operations as the control offers them: what they show
// (hourglass, repaints, notifications) and what they do to the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "expect_error.h"
#include "fake_code_pages.h"
#include "hexeditor_fixture.h"

namespace {

class DocumentAccess : public HexEditorTest {
 protected:
  // Loaded gives the control its empty "Untitled" document, as it does for a control stored on a
  // form, so every test starts from that document.
  void SetUp() override { hex.Loaded(); }

  // Looks for crHourGlass anywhere among the recorded cursor changes, not only the last one, so it
  // still proves the hourglass was shown after the cursor has gone back to crIBeam.
  bool HourglassShown() const {
    return std::find(host.CursorChanges.begin(), host.CursorChanges.end(), crHourGlass) != host.CursorChanges.end();
  }

  // The pattern is taken by value, so whatever Find does to the bytes it is handed stays in this
  // copy; the count comes from the string's size.
  int Find(std::string pattern, int startPos, int endPos, bool ignoreCase = false, bool translate = false) {
    return hex.Find(reinterpret_cast<std::uint8_t*>(pattern.data()), static_cast<int>(pattern.size()), startPos, endPos,
                    ignoreCase, translate);
  }

  TTempFolder folder{"document-access"};
};

// An 8-byte file fits in one row, so RowCount is 1 after the load.
TEST_F(DocumentAccess, LoadResetsTheViewAndTheUndoState) {
  const auto name = folder.File("D3D.EXE");
  WriteFileBytes(name, Bytes("xx4.07yy"));
  int notifications = 0;
  hex.OnStateChanged = [&](TObject*) { ++notifications; };
  // The marker is set before the load so that the load can be seen to keep it.
  hex.SetMarker(3, 5);
  // Clearing the records here leaves only the cursor changes made by the load.
  host.ClearRecords();

  ASSERT_TRUE(hex.LoadFromFile(name));
  EXPECT_EQ(hex.FileName(), name);
  EXPECT_FALSE(hex.ReadOnlyFile());
  EXPECT_FALSE(hex.Modified());
  EXPECT_EQ(hex.DataSize(), 8);
  EXPECT_EQ(hex.GetMemory(2), '4');
  EXPECT_EQ(notifications, 1) << "ResetUndo notifies at once";
  EXPECT_EQ(hex.Markers()[3], 5) << "markers survive loading";
  EXPECT_EQ(hex.RowCount(), 1);
  // (2, 0) is the first byte's cell in the hex pane, the same cell CreateEmptyFile leaves the
  // caret on.
  EXPECT_EQ((TGridCoord{hex.Col(), hex.Row()}), (TGridCoord{2, 0}));
  EXPECT_FALSE(hex.Selecting());
  EXPECT_EQ(hex.Cursor(), crIBeam) << "hourglass restored";
  EXPECT_TRUE(HourglassShown());
}

TEST_F(DocumentAccess, RefusedLoadShowsNothingAndChangesNothing) {
  LoadDocument(hex, "abc");
  const std::string loaded = hex.FileName();
  int notifications = 0;
  hex.OnStateChanged = [&](TObject*) { ++notifications; };
  host.ClearRecords();
  // The missing file is refused before any work starts: no hourglass, no notification, and the
  // 3-byte document and its name stay as LoadDocument left them.
  EXPECT_FALSE(hex.LoadFromFile(folder.File("missing.bin")));
  EXPECT_FALSE(HourglassShown());
  EXPECT_EQ(notifications, 0);
  EXPECT_EQ(hex.FileName(), loaded);
  EXPECT_EQ(hex.DataSize(), 3);
  EXPECT_TRUE(hex.ReadOnlyFile());
}

TEST_F(DocumentAccess, CopyFailingMidwayLeavesAUsableControl) {
  const auto name = folder.File("a.bin");
  WriteFileBytes(name, Bytes("abcdef"));
  // The first write of the copy fails, so the load fails partway and the control falls back to an
  // empty "Untitled" document with one row.
  InjectWriteFailure(1);
  EXPECT_FALSE(hex.LoadFromFile(name));
  EXPECT_EQ(hex.DataSize(), 0);
  EXPECT_EQ(hex.FileName(), "Untitled");
  EXPECT_EQ(hex.RowCount(), 1);
  EXPECT_EQ(hex.Cursor(), crIBeam);
  // With no bytes left, index 0 is already out of range for SetMemory, and a search finds nothing.
  EXPECT_THROW(hex.SetMemory(0, 1), Exception);
  EXPECT_EQ(Find("ab", 0, 10), -1);
  // A second load of the same file succeeds, which shows the failed copy left the control able to
  // load again.
  ASSERT_TRUE(hex.LoadFromFile(name));
  EXPECT_EQ(hex.DataSize(), 6);
}

// Loads that end with an empty document: the old selection would name bytes
// that no longer exist.
TEST_F(DocumentAccess, LoadThatEndsEmptyClearsTheSelection) {
  struct EmptyingLoad {
    const char* name;
    std::vector<std::uint8_t> bytes;
    int failingWrite;  // 0: no failure
  };
  // There are two ways to end up empty: a file with no bytes, and a copy whose first write fails.
  const EmptyingLoad loads[] = {{"empty file", {}, 0}, {"copy failing midway", Bytes("abcdef"), 1}};
  for (const auto& load : loads) {
    const auto before = folder.File("before.bin");
    WriteFileBytes(before, Bytes("0123456789"));
    ASSERT_TRUE(hex.LoadFromFile(before));
    // The caret is on byte 0 after loading, so SetSelEnd(3) selects bytes 0 to 3, a length of 4.
    hex.SetSelEnd(3);
    ASSERT_EQ(hex.SelLength(), 4) << load.name;

    const auto name = folder.File("next.bin");
    WriteFileBytes(name, load.bytes);
    InjectWriteFailure(load.failingWrite);
    // The result is ignored: the empty file loads and the failing copy does not, but both end with
    // no data.
    hex.LoadFromFile(name);
    // The failure is cleared here so that the next round's load of before.bin goes through.
    InjectWriteFailure(0);

    ASSERT_EQ(hex.DataSize(), 0) << load.name;
    EXPECT_EQ(hex.SelAnchor(), -1) << load.name;
    EXPECT_EQ(hex.SelStart(), -1) << load.name;
    EXPECT_EQ(hex.SelEnd(), -1) << load.name;
    EXPECT_EQ(hex.SelLength(), 0) << load.name;
    EXPECT_FALSE(hex.IsSelected(0)) << load.name;
    EXPECT_FALSE(hex.Selecting()) << load.name;
  }
}

TEST_F(DocumentAccess, SaveShowsTheHourglassRepaintsAndResetsUndo) {
  const auto name = folder.File("f.bin");
  WriteFileBytes(name, Bytes("4.07"));
  ASSERT_TRUE(hex.LoadFromFile(name));
  // SetMemory changes byte 3 from '7' to '8' without an undo step, so the save below is expected
  // to write "4.08".
  hex.SetMemory(3, '8');
  int notifications = 0;
  hex.OnStateChanged = [&](TObject*) { ++notifications; };
  host.ClearRecords();
  ASSERT_TRUE(hex.SaveToFile(name));
  EXPECT_EQ(ReadFileBytes(name), Bytes("4.08"));
  EXPECT_EQ(notifications, 1);
  // Exactly one hourglass and one restore, in that order.
  EXPECT_EQ(host.CursorChanges, (std::vector<TCursor>{crHourGlass, crIBeam}));
  EXPECT_GT(host.Updates, 0) << "repainted at once";
  EXPECT_FALSE(FileExists(folder.File("f.bak"))) << "SetMemory is no undoable edit";
}

TEST_F(DocumentAccess, FailedSaveStillRestoresTheCursorAndRepaints) {
  int notifications = 0;
  hex.OnStateChanged = [&](TObject*) { ++notifications; };
  host.ClearRecords();
  // The save fails, yet the cursor pair and a repaint still happen; there is no notification
  // because the undo state is not reset.
  EXPECT_FALSE(hex.SaveToFile(folder.File("empty.bin")));  // "Untitled" has nothing to write
  EXPECT_FALSE(FileExists(folder.File("empty.bin")));
  EXPECT_EQ(notifications, 0);
  EXPECT_EQ(host.CursorChanges, (std::vector<TCursor>{crHourGlass, crIBeam}));
  EXPECT_GT(host.Updates, 0);
}

TEST_F(DocumentAccess, CreateEmptyFileStartsAnUntitledDocumentAtTheFirstCell) {
  LoadDocument(hex, CountingBytes(100));
  hex.SetSelStart(40);
  hex.SetSelEnd(50);
  // CreateEmptyFile drops the selection of bytes 40 to 50 along with the 100 bytes.
  hex.CreateEmptyFile("Untitled");
  EXPECT_EQ(hex.FileName(), "Untitled");
  EXPECT_EQ(hex.DataSize(), 0);
  EXPECT_TRUE(hex.ReadOnlyFile());
  EXPECT_EQ(hex.SelAnchor(), -1);
  EXPECT_EQ(hex.RowCount(), 1);
  EXPECT_EQ((TGridCoord{hex.Col(), hex.Row()}), (TGridCoord{2, 0}));
}

// A control built in code has the name "---" until its window handle is created; creating the
// handle gives it the "Untitled" document. A control stored on a form gets the document from
// Loaded instead.
TEST(DocumentLifecycle, StoredFormGetsItsDocumentOnLoadedCodeOnItsFirstWindow) {
  THeadlessHost host;
  THexEditor fromCode(host);
  EXPECT_EQ(fromCode.FileName(), "---");
  host.CreateHandle(fromCode);
  EXPECT_EQ(fromCode.FileName(), "Untitled");
  EXPECT_EQ(fromCode.CharWidth(), 9);
  EXPECT_EQ(fromCode.OffsetChars(), 4);
  EXPECT_TRUE(fromCode.ReadOnlyFile());
  EXPECT_EQ(fromCode.DataSize(), 0);

  THexEditor fromForm(host);
  fromForm.Loaded();
  EXPECT_EQ(fromForm.FileName(), "Untitled");
}

TEST(DocumentLifecycle, DestroyDeletesTheWorkingCopyAndNotTheDocument) {
  THeadlessHost host;
  // The factory builds a new control on this host each time the helper calls it.
  ExpectDestroyingDeletesOnlyTheWorkingCopy([&] { return std::make_unique<THexEditor>(host); });
}

TEST_F(DocumentAccess, SetMemoryIsARawWriteThatRepaintsNothing) {
  LoadDocument(hex, "abcd");
  // Messages are processed first so that the pending count afterwards measures SetMemory alone.
  host.ProcessMessages();
  host.ClearRecords();
  hex.SetMemory(1, 'X');
  EXPECT_EQ(hex.GetMemory(1), 'X');
  EXPECT_FALSE(hex.Modified());
  EXPECT_FALSE(hex.CanUndo());
  EXPECT_TRUE(hex.ChangedBytes().empty());
  EXPECT_EQ(hex.DataSize(), 4);
  EXPECT_EQ(host.WholeInvalidations, 0);
  EXPECT_TRUE(host.InvalidatedRects.empty());
  EXPECT_EQ(host.PendingMessages(), 0u);
  // Index 4 equals DataSize, one past the last byte, so both accessors refuse it.
  ExpectError([&] { hex.SetMemory(4, 'Z'); }, "Invalid SetMemory index");
  ExpectError([&] { hex.GetMemory(4); }, "Invalid GetMemory index");
}

// Early refusals show no hourglass and leave the pattern alone.
TEST_F(DocumentAccess, RefusedSearchesShowNothing) {
  // Under EBCDIC, with ignoreCase and translate both on, each refusal is checked before any case
  // or code-page work could start.
  const TFakeCodePages codePages;
  hex.SetTranslation(ttEBCDIC);
  LoadDocument(hex, "ABCABC");
  struct Case {
    int count, startPos, endPos;
  };
  // The cases are an empty pattern; a 3-byte pattern that cannot fit between 4 and 5; a start
  // after the end; and a negative end.
  constexpr Case cases[] = {{0, 0, 5}, {3, 4, 5}, {3, 2, 1}, {3, 0, -5}};
  for (const auto& c : cases) {
    host.ClearRecords();
    // The pattern is rebuilt in each round, so a change made in one case cannot carry over into
    // the next check.
    std::uint8_t pattern[] = {'A', 'B', 'C'};
    EXPECT_EQ(hex.Find(pattern, c.count, c.startPos, c.endPos, true, true), -1);
    EXPECT_TRUE(host.CursorChanges.empty());
    EXPECT_EQ(std::string(pattern, pattern + 3), "ABC");
  }
}

TEST_F(DocumentAccess, SearchShowsTheHourglassAndRestoresItOnEveryWayOut) {
  TFakeCodePages codePages;
  LoadDocument(hex, "abcabc");
  host.ClearRecords();
  EXPECT_EQ(Find("zz", 0, 5), -1);
  EXPECT_EQ(host.CursorChanges, (std::vector<TCursor>{crHourGlass, crIBeam}));

  host.ClearRecords();
  // Making the fake's lower-casing throw sends the case-insensitive Find out through an exception
  // after the hourglass is up.
  codePages.OnLowerCase = [] { throw Exception("failed"); };
  EXPECT_THROW(Find("bc", 0, 5, true), Exception);
  EXPECT_EQ(host.CursorChanges, (std::vector<TCursor>{crHourGlass, crIBeam}));
  EXPECT_EQ(hex.Cursor(), crIBeam);
}

TEST_F(DocumentAccess, TranslateSearchesInTheControlsTranslation) {
  const std::uint8_t ebcdic[] = {0x40, 0xC1, 0x50, 0xC1, 0x50};  // " A&A&"
  LoadDocument(hex, ebcdic);
  // Under ANSI the pattern is searched as it is, and " A&A&" in EBCDIC bytes holds no ASCII "A&".
  EXPECT_EQ(Find("A&", 0, 100, false, true), -1) << "ANSI: nothing to convert";
  hex.SetTranslation(ttEBCDIC);
  // Under EBCDIC, "A&" becomes 0xC1 0x50, which first appears at offset 1.
  EXPECT_EQ(Find("A&", 0, 100, false, true), 1);
  EXPECT_EQ(Find("A&", 0, 100, false, false), -1);
  EXPECT_EQ(hex.CaretPosition(), 0) << "Find moves no caret";
}

TEST_F(DocumentAccess, TranslationsUseTheControlsMask) {
  hex.SetTranslation(ttEBCDIC);
  EXPECT_EQ(hex.TranslateToDisplay(0xC1), 'A');
  // 0x00 has no display form, so it shows as the mask character: '.' until SetMaskChar changes it.
  EXPECT_EQ(hex.TranslateToDisplay(0x00), '.');
  hex.SetMaskChar('*');
  EXPECT_EQ(hex.TranslateToDisplay(0x00), '*');
  EXPECT_EQ(hex.TranslateFromInput('&'), 0x50);
  hex.SetTranslation(ttAnsi);
  // Tab is masked under ANSI while MaskWhiteSpaces is on; turning that off shows the tab byte
  // itself.
  EXPECT_EQ(hex.TranslateToDisplay(0x09), '*');
  hex.SetMaskWhiteSpaces(false);
  EXPECT_EQ(hex.TranslateToDisplay(0x09), 0x09);
  EXPECT_EQ(hex.TranslateFromInput('&'), '&');
}

TEST_F(DocumentAccess, WritingTranslationRepaintsOnlyOnChange) {
  const int columns = hex.ColCount();
  host.ClearRecords();
  // ANSI is already the translation in use, so writing it again repaints nothing; only the switch
  // to EBCDIC repaints, and the column count stays the same.
  hex.SetTranslation(ttAnsi);
  EXPECT_EQ(host.WholeInvalidations, 0);
  hex.SetTranslation(ttEBCDIC);
  EXPECT_EQ(hex.Translation(), ttEBCDIC);
  EXPECT_EQ(host.WholeInvalidations, 1);
  EXPECT_EQ(hex.ColCount(), columns);
}

}  // namespace
