/*
 * Drives TFileSession through opening, saving, Save As, New, Revert, the unsaved-changes question,
 * progress reporting and stopping, and its error messages. TScriptedUi stands in for the user:
 * file names come from queues, each answer from a field, and every question, error, busy text and
 * progress share is recorded. The FileSession fixture pairs the control from HexEditorWindow with
 * a session and a temporary folder where File writes fixture files. Tests change bytes with
 * ChangeByte or rewrite, delete or lock files on disk, then check both the document and the files.
 * Later tests check that failed or stopped work leaves the document, its markers, undo step,
 * working copy and backup as they were.
 */
#include "hexedit/file_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "hexedit/editing_commands.h"
#include "hexeditor_fixture.h"
#include "platform/system/file_stream.h"

namespace {

// Answers the session's questions from a script and records what it was shown.
class TScriptedUi final : public TSessionUi {
 public:
  // Both choosers record their dialog before answering, so the order of dialogs and questions is
  // visible in Asked.
  std::optional<std::string> ChooseFileToOpen() override { return Next(OpenNames, "open"); }
  std::optional<std::string> ChooseFileToSave(const std::string&) override { return Next(SaveNames, "save"); }
  TSaveChangesAnswer AskSaveChanges(const std::string& question) override {
    Asked.push_back("question: " + question);
    return Answer;
  }
  bool OfferSaveAs(const std::string& message) override {
    Asked.push_back("offer: " + message);
    return AcceptSaveAs;
  }
  bool Confirm(const std::string& question) override {
    Asked.push_back("confirm: " + question);
    return ConfirmAnswer;
  }
  void ShowError(const std::string& message) override { Errors.push_back(message); }
  void ShowBusy(const std::string& text) override { Busy.push_back(text); }
  // Records the share done each time the work reports it, and stops the
  // work once that share reaches StopAt, as Esc does.
  void RunBusy(const std::string& activity, const std::function<void(const TKeepGoing&)>& work) override {
    Activities.push_back(activity);
    Shares.clear();
    work([this](double done) {
      Shares.push_back(done);
      return done < StopAt;
    });
  }

  std::deque<std::optional<std::string>> OpenNames;
  std::deque<std::optional<std::string>> SaveNames;
  TSaveChangesAnswer Answer = TSaveChangesAnswer::Cancel;
  bool AcceptSaveAs = false;
  bool ConfirmAnswer = false;
  std::vector<std::string> Asked;
  std::vector<std::string> Errors;
  std::vector<std::string> Busy;
  std::vector<std::string> Activities;
  std::vector<double> Shares;
  // Above the 1.0 a finished run reports, so by default no work is stopped.
  double StopAt = 2;

 private:
  // An empty queue answers nullopt, which the session treats as a cancelled dialog.
  std::optional<std::string> Next(std::deque<std::optional<std::string>>& names, const char* dialog) {
    Asked.push_back(std::string("dialog: ") + dialog);
    if (names.empty()) return std::nullopt;
    auto name = names.front();
    names.pop_front();
    return name;
  }
};

class FileSession : public HexEditorWindow {
 protected:
  // Writes the bytes under the test folder and returns the full path the session is given.
  std::string File(const char* name, std::vector<std::uint8_t> bytes) {
    const std::string path = folder.File(name);
    WriteFileBytes(path, bytes);
    return path;
  }

  TTempFolder folder{"file-session"};
  TScriptedUi ui;
  // Declared after ui so the session is built with a constructed ui.
  TFileSession session{hex, ui};
};

TEST_F(FileSession, OpensAFileAndShowsTheWorkWhileItLasts) {
  const std::string name = File("data.bin", CountingBytes(300));
  ASSERT_TRUE(session.Open(name));
  EXPECT_EQ(hex.FileName(), name);
  EXPECT_EQ(hex.DataSize(), 300);
  // The busy text is set with the file's short name and cleared with an empty string once the open
  // ends.
  EXPECT_EQ(ui.Busy, (std::vector<std::string>{"Opening data.bin...", ""}));
  EXPECT_TRUE(ui.Errors.empty());
  EXPECT_TRUE(ui.Asked.empty()) << "an unchanged document goes without a question";
}

TEST_F(FileSession, AFileThatCannotBeOpenedIsReportedAndTheDocumentStays) {
  const std::string kept = File("kept.bin", CountingBytes(10));
  ASSERT_TRUE(session.Open(kept));
  const std::string missing = folder.File("missing.bin");
  EXPECT_FALSE(session.Open(missing));
  ASSERT_EQ(ui.Errors.size(), 1u);
  // The error names the full path, while the busy text uses only the file name.
  EXPECT_NE(ui.Errors[0].find("Cannot open \"" + missing + "\"."), std::string::npos) << ui.Errors[0];
  EXPECT_NE(ui.Errors[0].find("The file does not exist."), std::string::npos) << ui.Errors[0];
  EXPECT_EQ(hex.FileName(), kept);
  EXPECT_EQ(hex.DataSize(), 10);
  EXPECT_EQ(ui.Busy.back(), "") << "the busy text goes also when opening fails";
}

// A refused file is named once, in the message's first sentence.
TEST_F(FileSession, ARefusedFileIsNamedOnceWithTheReason) {
  const std::string missing = folder.File("missing.bin");
  const std::string huge = folder.File("huge.bin");
  // Sparse where the file system allows: 2 GiB of nothing on disk.
  TFileStream::Open(huge, TFileStream::TOpenMode::CreateExclusive)->SetSize(std::int64_t{1} << 31);
  for (const auto& [name, reason] : {std::pair{missing, std::string("The file does not exist.")},
                                     std::pair{huge, std::string("The file is 2 GiB or larger.")}}) {
    ui.Errors.clear();
    EXPECT_FALSE(session.Open(name));
    ASSERT_EQ(ui.Errors.size(), 1u);
    const std::string& error = ui.Errors[0];
    EXPECT_TRUE(error.starts_with("Cannot open \"" + name + "\". ")) << error;
    EXPECT_NE(error.find(reason), std::string::npos) << error;
    // The first and last positions of the name match only if it appears once.
    EXPECT_EQ(error.find(name), error.rfind(name)) << "named twice: " << error;
  }
}

TEST_F(FileSession, SaveOfAReadOnlyFileIsRefusedWithTheOfferOfSaveAs) {
  const std::string name = File("locked.bin", CountingBytes(40));
  MakeReadOnly(name);
  ASSERT_TRUE(session.Open(name));
  ASSERT_TRUE(hex.ReadOnlyFile());

  // Declining the offer saves nothing and asks only the one question.
  ui.AcceptSaveAs = false;
  EXPECT_FALSE(session.Save());
  ASSERT_EQ(ui.Asked.size(), 1u);
  EXPECT_EQ(ui.Asked[0],
            "offer: \"locked.bin\" was opened read-only and cannot be saved over.\n\nSave a copy under another name?");

  ui.AcceptSaveAs = true;
  const std::string copy = folder.File("copy.bin");
  ui.SaveNames.push_back(copy);
  // Accepting saves under the queued name, and the document takes that name and is no longer
  // read-only; the locked file keeps its bytes.
  EXPECT_TRUE(session.Save());
  EXPECT_EQ(ReadFileBytes(copy), CountingBytes(40));
  EXPECT_EQ(hex.FileName(), copy);
  EXPECT_FALSE(hex.ReadOnlyFile());
  EXPECT_EQ(ReadFileBytes(name), CountingBytes(40));
  EXPECT_TRUE(ui.Errors.empty());
}

TEST_F(FileSession, ANewDocumentAsksForANameAndCancellingSavesNothing) {
  ASSERT_EQ(hex.FileName(), UntitledName);
  // No name is queued, so the save dialog is cancelled and Save returns false without an error.
  EXPECT_FALSE(session.Save());
  EXPECT_EQ(ui.Asked, (std::vector<std::string>{"dialog: save"}));
  EXPECT_TRUE(ui.Errors.empty());
}

TEST_F(FileSession, AFailedSaveIsReportedAndLeavesTheTargetAsItWas) {
  const std::string name = File("data.bin", CountingBytes(64));
  ASSERT_TRUE(session.Open(name));
  const std::string target = File("target.bin", {1, 2, 3});
  ui.SaveNames.push_back(target);
  // Turned off again before the assertions, since a failing ASSERT would return and leave writes
  // failing for the rest of the run.
  InjectWriteFailure(1);
  EXPECT_FALSE(session.SaveAs());
  InjectWriteFailure(0);
  ASSERT_EQ(ui.Errors.size(), 1u);
  EXPECT_NE(ui.Errors[0].find("Cannot save \"" + target + "\"."), std::string::npos) << ui.Errors[0];
  EXPECT_NE(ui.Errors[0].find("The disk is full."), std::string::npos) << ui.Errors[0];
  // The target keeps its old three bytes, and the document keeps its own name rather than taking
  // the failed one.
  EXPECT_EQ(ReadFileBytes(target), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(hex.FileName(), name);
  EXPECT_EQ(hex.DataSize(), 64);
}

// Answers to the question about unsaved changes, and what follows each.
struct TDiscardCase {
  TSaveChangesAnswer Answer;
  bool Goes;        // the document may go
  bool SavedFirst;  // its file holds the change
};

constexpr TDiscardCase DiscardCases[] = {
    {TSaveChangesAnswer::Save, true, true},
    {TSaveChangesAnswer::DontSave, true, false},
    {TSaveChangesAnswer::Cancel, false, false},
};

TEST_F(FileSession, UnsavedChangesAskSaveDontSaveOrCancel) {
  // Each case opens the same file again, since File rewrites it with the original bytes first.
  for (const TDiscardCase& c : DiscardCases) {
    const std::string name = File("changed.bin", CountingBytes(8));
    ASSERT_TRUE(session.Open(name));
    hex.ChangeByte(hex.GetMemory(3), 0xAB, 3, 0);
    ASSERT_TRUE(hex.Modified());
    ui.Asked.clear();
    ui.Answer = c.Answer;
    // ConfirmDiscard is true only when the document may go; Cancel keeps it.
    EXPECT_EQ(session.ConfirmDiscard(), c.Goes);
    EXPECT_EQ(ui.Asked, (std::vector<std::string>{"question: Save changes to \"changed.bin\"?"}));
    EXPECT_EQ(ReadFileBytes(name)[3], c.SavedFirst ? 0xAB : 3);
    EXPECT_EQ(hex.Modified(), !c.SavedFirst);
    // Open another file without saving whatever is left.
    ui.Answer = TSaveChangesAnswer::DontSave;
  }
}

// The question comes once: after Don't Save, opening the chosen file must
// not ask again about the changes the user has already let go.
TEST_F(FileSession, OpenChosenAsksAboutUnsavedChangesOnce) {
  const std::string name = File("changed.bin", CountingBytes(8));
  const std::string next = File("next.bin", CountingBytes(4));
  ASSERT_TRUE(session.Open(name));
  hex.ChangeByte(hex.GetMemory(3), 0xAB, 3, 0);
  ui.Asked.clear();
  ui.Answer = TSaveChangesAnswer::DontSave;
  ui.OpenNames.push_back(next);
  ASSERT_TRUE(session.OpenChosen());
  // The question is asked once, before the open dialog; Open after the choice does not ask it
  // again.
  EXPECT_EQ(ui.Asked, (std::vector<std::string>{"question: Save changes to \"changed.bin\"?", "dialog: open"}));
  EXPECT_EQ(hex.FileName(), next);
  EXPECT_EQ(ReadFileBytes(name), CountingBytes(8));
}

TEST_F(FileSession, AFailedSaveKeepsTheChangesAndTheDocumentStays) {
  const std::string name = File("changed.bin", CountingBytes(8));
  ASSERT_TRUE(session.Open(name));
  // The 3 is the byte's old value, which the counting file holds at position 3.
  hex.ChangeByte(3, 0xAB, 3, 0);
  ui.Answer = TSaveChangesAnswer::Save;
  InjectWriteFailure(1);
  // Save was chosen, but the write failed, so the document may not go and keeps its change.
  EXPECT_FALSE(session.ConfirmDiscard());
  InjectWriteFailure(0);
  EXPECT_EQ(ReadFileBytes(name), CountingBytes(8));
  EXPECT_TRUE(hex.Modified());
  EXPECT_EQ(hex.GetMemory(3), 0xAB);
  EXPECT_EQ(ui.Errors.size(), 1u);
}

// The file on disk is compared with what was loaded or saved (size and time
// of the last change) before Save writes over it.
TEST_F(FileSession, AFileChangedOrDeletedByAnotherProgramIsWrittenOnlyWhenTheUserSaysSo) {
  struct TCase {
    const char* Name;
    bool Deleted;
    bool Answer;
  };
  constexpr TCase cases[] = {
      {"changed, kept", false, false},
      {"changed, overwritten", false, true},
      {"deleted, left", true, false},
      {"deleted, written anew", true, true},
  };
  // Each case starts over: the file is written anew and reopened.
  for (const auto& c : cases) {
    const std::string name = File("shared.bin", CountingBytes(8));
    ASSERT_TRUE(session.Open(name));
    hex.ChangeByte(3, 0xAB, 3, 0);
    if (c.Deleted) {
      ASSERT_TRUE(RemoveFile(name));
    } else {
      // Nine bytes instead of eight, so the size differs from what was loaded even if the
      // modification time does not.
      WriteFileBytes(name, CountingBytes(9));
    }
    ui.Asked.clear();
    ui.ConfirmAnswer = c.Answer;
    // Save writes only when the user confirms; refusing returns false and leaves the document
    // modified.
    EXPECT_EQ(session.Save(), c.Answer) << c.Name;
    ASSERT_EQ(ui.Asked.size(), 1u) << c.Name;
    EXPECT_EQ(ui.Asked[0], c.Deleted ? "confirm: \"shared.bin\" was deleted by another program since it was "
                                       "opened.\n\nSave the document under its name again?"
                                     : "confirm: \"shared.bin\" has been changed by another program since it was "
                                       "opened. Overwrite it?")
        << c.Name;
    const auto onDisk = ReadFileBytes(name);
    if (c.Answer) {
      EXPECT_EQ(onDisk.size(), 8u) << c.Name;
      EXPECT_EQ(onDisk.at(3), 0xAB) << c.Name;
      EXPECT_FALSE(hex.Modified()) << c.Name;
      // Saved: the next save asks nothing.
      ui.Asked.clear();
      hex.ChangeByte(0xAB, 0xAC, 3, 0);
      // A save that went through records the file's new size and time, so the next one finds no
      // change and asks nothing.
      EXPECT_TRUE(session.Save()) << c.Name;
      EXPECT_TRUE(ui.Asked.empty()) << c.Name;
    } else {
      EXPECT_EQ(onDisk, c.Deleted ? std::vector<std::uint8_t>{} : CountingBytes(9)) << c.Name;
      EXPECT_TRUE(hex.Modified()) << c.Name;
    }
    ui.Answer = TSaveChangesAnswer::DontSave;
    // Save makes a backup with the .bak name beside the file; removing it keeps one case's backup
    // from carrying into the next.
    RemoveFile(folder.File("shared.bak"));
  }
}

TEST(FileErrorText, SaysWhatWentWrongThenTheSystemsWordsAndTheFile) {
  struct TCase {
    TFileError Error;
    TFileOperation Operation;
    const char* Expected;
  };
  // Each text is a plain sentence for the error kind, a blank line, then the system's words with
  // the path. A NotFound error reads differently for Open and Save, and a full disk on Open reads
  // as the temporary folder being full when the path is the one given as the third argument. Other
  // kind has no sentence of its own, and an empty error gives empty text.
  const TCase cases[] = {
      {{TFileErrorKind::DiskFull, "No space left on device", "/data/f.bin"},
       TFileOperation::Save,
       "The disk is full.\n\nNo space left on device: /data/f.bin"},
      {{TFileErrorKind::DiskFull, "No space left on device", "/tmp/0000ABCD.KWAZ"},
       TFileOperation::Open,
       "The temporary folder is full.\n\nNo space left on device: /tmp/0000ABCD.KWAZ"},
      {{TFileErrorKind::AccessDenied, "Access is denied", "C:\\f.bin"},
       TFileOperation::Save,
       "Access is denied.\n\nAccess is denied: C:\\f.bin"},
      {{TFileErrorKind::NotFound, "No such file", "f.bin"},
       TFileOperation::Open,
       "The file does not exist.\n\nNo such file: f.bin"},
      {{TFileErrorKind::NotFound, "No such file", "f.bin"},
       TFileOperation::Save,
       "The file was deleted.\n\nNo such file: f.bin"},
      {{TFileErrorKind::InUse, "Sharing violation", "f.bin"},
       TFileOperation::Save,
       "Another program is using the file.\n\nSharing violation: f.bin"},
      {{TFileErrorKind::Other, "Input/output error", "f.bin"}, TFileOperation::Save, "Input/output error: f.bin."},
      {{}, TFileOperation::Save, ""},
  };
  // The same folder path is passed for every case, so only the Open row whose path matches it
  // reports the temporary folder.
  for (const auto& c : cases)
    EXPECT_EQ(FileErrorText(c.Error, c.Operation, "/tmp/0000ABCD.KWAZ"), c.Expected) << c.Expected;
}

}  // namespace

namespace {

// Names the control refuses before it copies a byte.
struct TRefusedCase {
  const char* What;
  // A function, so the name is built from the fixture's folder inside the test.
  std::string (*Name)(TTempFolder& folder);
};

const TRefusedCase RefusedCases[] = {
    {"a missing file", [](TTempFolder& folder) { return folder.File("missing.bin"); }},
    {"a folder", [](TTempFolder& folder) { return folder.Path(); }},
};

TEST_F(FileSession, AFailedOpenLeavesTheOpenDocumentEditableWithItsMarkers) {
  for (const TRefusedCase& c : RefusedCases) {
    SCOPED_TRACE(c.What);
    // So that reopening kept.bin after the previous case's change may drop that change.
    ui.Answer = TSaveChangesAnswer::DontSave;
    const std::string kept = File("kept.bin", CountingBytes(40));
    ASSERT_TRUE(session.Open(kept));
    ASSERT_FALSE(hex.ReadOnlyFile());
    hex.SetMarker(2, 1);
    ui.Errors.clear();

    // The failed Open must not touch the open document: its name, its writable state and its
    // marker stay, and it can still be changed and saved.
    EXPECT_FALSE(session.Open(c.Name(folder)));
    EXPECT_EQ(ui.Errors.size(), 1u);
    EXPECT_EQ(hex.FileName(), kept);
    EXPECT_FALSE(hex.ReadOnlyFile()) << "the document was not refused, the other file was";
    EXPECT_EQ(hex.Markers()[2], 1);
    hex.ChangeByte(hex.GetMemory(5), 0xEE, 5, 0);
    EXPECT_EQ(hex.GetMemory(5), 0xEE);
    EXPECT_TRUE(session.Save()) << (ui.Errors.empty() ? "" : ui.Errors.back());
    EXPECT_EQ(ReadFileBytes(kept)[5], 0xEE);
  }
}

TEST_F(FileSession, OpeningAnotherFileClearsTheMarkers) {
  ASSERT_TRUE(session.Open(File("first.bin", CountingBytes(64))));
  hex.SetMarker(0, 2);
  hex.SetMarker(9, 3);
  ASSERT_TRUE(session.Open(File("second.bin", CountingBytes(64))));
  // Markers hold -1 where none is set; opening another file resets every one.
  for (int index = 0; index < MarkerCount; ++index) EXPECT_EQ(hex.Markers()[static_cast<std::size_t>(index)], -1);
}

TEST_F(FileSession, NewAsksAboutUnsavedChangesThenGivesAnEmptyUntitledDocument) {
  const std::string name = File("changed.bin", CountingBytes(16));
  ASSERT_TRUE(session.Open(name));
  hex.SetMarker(1, 1);
  hex.ChangeByte(hex.GetMemory(3), 0xAB, 3, 0);

  // Cancel keeps the file, the change and the marker.
  ui.Answer = TSaveChangesAnswer::Cancel;
  EXPECT_FALSE(session.New());
  EXPECT_EQ(hex.FileName(), name);
  EXPECT_EQ(hex.GetMemory(3), 0xAB);

  ui.Asked.clear();
  ui.Answer = TSaveChangesAnswer::DontSave;
  // Don't Save gives an untitled, unmodified, empty document with markers cleared, and leaves the
  // file on disk unchanged.
  EXPECT_TRUE(session.New());
  EXPECT_EQ(ui.Asked, (std::vector<std::string>{"question: Save changes to \"changed.bin\"?"}));
  EXPECT_EQ(hex.FileName(), UntitledName);
  EXPECT_EQ(hex.DataSize(), 0);
  EXPECT_FALSE(hex.Modified());
  EXPECT_EQ(hex.Markers()[1], -1);
  EXPECT_EQ(ReadFileBytes(name), CountingBytes(16));

  // The new document is named by its first save.
  const std::uint8_t added[] = {1, 2, 3};
  hex.AppendBuffer(added, 3);
  const std::string target = folder.File("new.bin");
  ui.SaveNames.push_back(target);
  // An untitled document has no file to write to, so its first Save asks for a name.
  EXPECT_TRUE(session.Save());
  EXPECT_EQ(ReadFileBytes(target), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(FileSession, RevertOpensTheFileAgainAfterAskingAboutUnsavedChanges) {
  const std::string name = File("revert.bin", CountingBytes(16));
  ASSERT_TRUE(session.Open(name));
  hex.ChangeByte(hex.GetMemory(3), 0xAB, 3, 0);
  hex.SetSelStart(12);
  // The question is asked through Confirm, not through the unsaved-changes question.
  const std::string question = "confirm: Drop the changes to \"revert.bin\" and open it again as it is on disk?";

  ui.ConfirmAnswer = false;
  EXPECT_FALSE(session.Revert());
  EXPECT_EQ(ui.Asked, std::vector<std::string>{question});
  EXPECT_EQ(hex.GetMemory(3), 0xAB) << "no: the changes stay";
  EXPECT_TRUE(hex.Modified());

  // Another program shortened the file meanwhile: the caret stays within it.
  WriteFileBytes(name, CountingBytes(10));
  ui.Asked.clear();
  ui.ConfirmAnswer = true;
  EXPECT_TRUE(session.Revert());
  EXPECT_EQ(ui.Asked, std::vector<std::string>{question});
  EXPECT_EQ(hex.GetBytes(0, hex.DataSize()), CountingBytes(10));
  EXPECT_FALSE(hex.Modified());
  EXPECT_EQ(hex.CaretPosition(), 9);

  // Unchanged, it opens again without a question; a file gone is reported
  // and the document stays.
  ui.Asked.clear();
  // The caret is within the new 20 bytes, so it stays at 4.
  hex.SetSelStart(4);
  WriteFileBytes(name, CountingBytes(20));
  EXPECT_TRUE(session.Revert());
  EXPECT_TRUE(ui.Asked.empty());
  EXPECT_EQ(hex.DataSize(), 20);
  EXPECT_EQ(hex.CaretPosition(), 4);
  ASSERT_TRUE(RemoveFile(name));
  // The error starts with the path; the document keeps its 20 bytes.
  EXPECT_FALSE(session.Revert());
  ASSERT_EQ(ui.Errors.size(), 1u);
  EXPECT_EQ(ui.Errors[0].rfind("Cannot open \"" + name + "\".", 0), 0u) << ui.Errors[0];
  EXPECT_EQ(hex.DataSize(), 20);

  ASSERT_TRUE(session.New());
  ui.Asked.clear();
  // Revert on an untitled document fails without asking anything.
  EXPECT_FALSE(session.Revert()) << "an untitled document has no file to go back to";
  EXPECT_TRUE(ui.Asked.empty());
}

TEST_F(FileSession, EveryNameTheDocumentTakesIsReportedAndNoFailedOne) {
  std::vector<std::string> named;
  // OnNamed is called when a name is taken; the failed Open and the Save As to a folder path add
  // nothing.
  session.OnNamed = [&](const std::string& name) { named.push_back(name); };
  const std::string opened = File("opened.bin", CountingBytes(8));
  ASSERT_TRUE(session.Open(opened));
  EXPECT_FALSE(session.Open(folder.File("missing.bin")));
  const std::string copy = folder.File("copy.bin");
  ui.SaveNames.push_back(copy);
  ASSERT_TRUE(session.SaveAs());
  ui.SaveNames.push_back(folder.Path());
  EXPECT_FALSE(session.SaveAs());
  EXPECT_EQ(named, (std::vector<std::string>{opened, copy}));
}

// Large enough for the copies to report between several blocks.
constexpr int LongFileSize = 6 << 20;

TEST_F(FileSession, OpenAndSaveReportTheirProgressUpToTheWhole) {
  const std::string name = File("long.bin", CountingBytes(LongFileSize));
  ASSERT_TRUE(session.Open(name));
  EXPECT_EQ(ui.Activities.back(), "Opening long.bin");
  // At least three shares, ascending and ending at 1.0, so the copy reports between blocks and not
  // only at its end.
  ASSERT_GE(ui.Shares.size(), 3u);
  EXPECT_TRUE(std::is_sorted(ui.Shares.begin(), ui.Shares.end()));
  EXPECT_DOUBLE_EQ(ui.Shares.back(), 1.0);

  hex.ChangeByte(hex.GetMemory(3), 0xAB, 3, 0);
  ASSERT_TRUE(session.Save());
  EXPECT_EQ(ui.Activities.back(), "Saving long.bin");
  ASSERT_GE(ui.Shares.size(), 3u);
  EXPECT_TRUE(std::is_sorted(ui.Shares.begin(), ui.Shares.end()));
  EXPECT_DOUBLE_EQ(ui.Shares.back(), 1.0);
  EXPECT_EQ(ReadFileBytes(name)[3], 0xAB);
}

// Esc during a save: the file and its backup stay as they were, nothing
// else is left beside them, nothing is reported, and the document keeps its
// changes, whether the save stops at once or near its end.
TEST_F(FileSession, AStoppedSaveLeavesTheFileAndItsBackupAsTheyWere) {
  // With 0.0 the work stops at its first report, since no share is below it. With 0.4 and 0.9 it
  // stops at the first share at or above that mark.
  for (const double stopAt : {0.0, 0.4, 0.9}) {
    // A fresh folder per pass, so the listing sees only this pass's files.
    TTempFolder files("stopped-save");
    const std::string name = files.File("long.bin");
    const std::string backup = files.File("long.bak");
    WriteFileBytes(name, CountingBytes(LongFileSize));
    WriteFileBytes(backup, CountingBytes(100));
    // The document is unmodified here, because each pass ends with a successful save, so the
    // Cancel answer is never asked.
    ASSERT_TRUE(session.Open(name));
    hex.ChangeByte(hex.GetMemory(3), 0xAB, 3, 0);
    ui.StopAt = stopAt;
    EXPECT_FALSE(session.Save()) << stopAt;
    ui.StopAt = 2;
    EXPECT_TRUE(ui.Errors.empty()) << stopAt;
    EXPECT_EQ(ui.Busy.back(), "") << stopAt;
    EXPECT_EQ(ReadFileBytes(name), CountingBytes(LongFileSize)) << stopAt;
    EXPECT_EQ(ReadFileBytes(backup), CountingBytes(100)) << stopAt;
    EXPECT_EQ(Listing(files), (std::vector<std::string>{"long.bak", "long.bin"})) << stopAt;
    EXPECT_TRUE(hex.Modified()) << stopAt;
    EXPECT_EQ(hex.GetMemory(3), 0xAB) << stopAt;
    // A stop is recorded as its own error kind, and no error is shown.
    EXPECT_EQ(hex.LastFileError().Kind, TFileErrorKind::Stopped) << stopAt;
    // The next save goes through and makes the backup.
    ASSERT_TRUE(session.Save()) << stopAt;
    EXPECT_EQ(ReadFileBytes(backup), CountingBytes(LongFileSize)) << stopAt;
    EXPECT_EQ(Listing(files), (std::vector<std::string>{"long.bak", "long.bin"})) << stopAt;
  }
}

// The working copy's own files in its folder: the copy, its mark, its side files.
std::vector<std::string> WorkingCopyFiles(const THexEditor& hex) {
  const std::string folder = ExtractFolder(hex.WorkingFileName());
  const std::string copy = hex.WorkingFileName().substr(folder.size());
  std::vector<std::string> names;
  for (const std::string& name : FolderEntryNames(folder))
    if (name.starts_with(copy)) names.push_back(name);
  // Sorted so two calls can be compared as vectors.
  std::sort(names.begin(), names.end());
  return names;
}

// Esc during an Open: the document that was open stays, with its unsaved
// change, its undo step and its name, and the copy made so far is gone.
TEST_F(FileSession, AStoppedOpenKeepsThePreviousDocument) {
  // Lets each Open go past the unsaved change without a Cancel keeping the document.
  ui.Answer = TSaveChangesAnswer::DontSave;
  const std::string kept = File("kept.bin", CountingBytes(40));
  const std::string longer = File("long.bin", CountingBytes(LongFileSize));
  ASSERT_TRUE(session.Open(kept));
  hex.ChangeByte(hex.GetMemory(5), 0xEE, 5, 0);
  const auto filesBefore = WorkingCopyFiles(hex);
  // 0.0 stops at the first report and 0.5 about halfway; the document must keep its data, change,
  // undo step, name and working-copy files either way.
  for (const double stopAt : {0.0, 0.5}) {
    ui.StopAt = stopAt;
    EXPECT_FALSE(session.Open(longer)) << stopAt;
    ui.StopAt = 2;
    EXPECT_TRUE(ui.Errors.empty()) << stopAt;
    EXPECT_EQ(ui.Busy.back(), "") << stopAt;
    EXPECT_EQ(hex.FileName(), kept) << stopAt;
    EXPECT_EQ(hex.DataSize(), 40) << stopAt;
    EXPECT_EQ(hex.GetMemory(5), 0xEE) << stopAt;
    EXPECT_EQ(hex.GetMemory(39), 39) << stopAt;
    EXPECT_TRUE(hex.Modified()) << stopAt;
    EXPECT_TRUE(hex.CanUndo()) << stopAt;
    EXPECT_FALSE(hex.ReadOnlyFile()) << stopAt;
    EXPECT_EQ(WorkingCopyFiles(hex), filesBefore) << stopAt;
  }
  // Opened to its end, the file replaces the document, and nothing is left beside the working copy.
  ASSERT_TRUE(session.Open(longer));
  EXPECT_EQ(hex.FileName(), longer);
  EXPECT_EQ(hex.DataSize(), LongFileSize);
  EXPECT_EQ(hex.GetMemory(LongFileSize - 1), static_cast<std::uint8_t>(LongFileSize - 1));
  EXPECT_FALSE(hex.Modified());
  // A completed open starts a new history, so the previous undo step is gone.
  EXPECT_FALSE(hex.CanUndo());
  EXPECT_EQ(WorkingCopyFiles(hex), filesBefore);
}

// The first Open, before the document has a working copy, keeps the empty
// document when it is stopped.
TEST_F(FileSession, AStoppedFirstOpenKeepsTheEmptyDocument) {
  // A document made this way has no working copy yet, so a stopped open must still leave it empty
  // and untitled.
  hex.CreateEmptyFile(UntitledName);
  const std::string longer = File("long.bin", CountingBytes(LongFileSize));
  ui.StopAt = 0.5;
  EXPECT_FALSE(session.Open(longer));
  EXPECT_EQ(hex.FileName(), UntitledName);
  EXPECT_EQ(hex.DataSize(), 0);
  EXPECT_TRUE(ui.Errors.empty());
}

}  // namespace
