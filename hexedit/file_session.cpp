#include "hexedit/file_session.h"

#include <algorithm>
#include <limits>

#include "hexedit/quoted.h"
#include "hexedit/window_texts.h"
#include "hexeditor/document/document.h"
#include "hexeditor/hexeditor.h"
#include "platform/scope_exit.h"
#include "platform/system/file_stream.h"

namespace {

// Runs a file operation of the control while its busy text shows, with its
// progress and Esc. False when the operation said so or raised; reason then
// holds what it raised.
template <class TOperation>
bool RunBusy(TSessionUi& ui, const std::string& activity, std::string& reason, TOperation operation) {
  // The busy text shows while the work lasts and goes on every way out.
  ui.ShowBusy(activity + "...");
  const TScopeExit notBusy{[&ui] { ui.ShowBusy({}); }};
  bool succeeded = false;
  ui.RunBusy(activity, [&](const TKeepGoing& keepGoing) {
    try {
      succeeded = operation(keepGoing);
    } catch (const std::exception& error) {
      reason = error.what();
    }
  });
  return succeeded;
}

// What a failure means for the user, in one sentence.
std::string FailureSentence(const TFileError& error, TFileOperation operation, const std::string& workingFileName) {
  switch (error.Kind) {
    case TFileErrorKind::DiskFull:
      return error.Path == workingFileName ? "The temporary folder is full." : "The disk is full.";
    case TFileErrorKind::AccessDenied:
      return "Access is denied.";
    case TFileErrorKind::NotFound:
      return operation == TFileOperation::Open ? "The file does not exist." : "The file was deleted.";
    case TFileErrorKind::InUse:
      return "Another program is using the file.";
    case TFileErrorKind::Stopped:
      return "It was stopped.";
    case TFileErrorKind::Other:
    case TFileErrorKind::None:
      break;
  }
  return {};
}

// Why a file cannot become the document, found without touching the
// document: the control marks its document read-only when it refuses a file.
std::optional<TFileError> WhyNotLoadable(const std::string& name) {
  bool readOnly = true;
  TFileError error;
  if (!CheckFileAccess(name, readOnly, error)) return error;
  if (FileSize(name) > std::numeric_limits<std::int32_t>::max())
    return TFileError{TFileErrorKind::Other, "The file is 2 GiB or larger", name};
  return std::nullopt;
}

void ClearMarkers(THexEditor& editor) {
  for (int index = 0; index < MarkerCount; ++index) editor.SetMarker(index, -1);
}

}  // namespace

std::string FileErrorText(const TFileError& error, TFileOperation operation, const std::string& workingFileName) {
  std::string text = FailureSentence(error, operation, workingFileName);
  std::string detail = error.Text;
  if (!error.Path.empty()) detail += (detail.empty() ? "" : ": ") + error.Path;
  if (detail.empty()) return text;
  return text.empty() ? detail + "." : text + "\n\n" + detail;
}

bool TFileSession::Open(const std::string& name) { return ConfirmDiscard() && Load(name); }

bool TFileSession::OpenChosen() {
  if (!ConfirmDiscard()) return false;
  const std::optional<std::string> name = FUi.ChooseFileToOpen();
  return name && Load(*name);
}

bool TFileSession::New() {
  if (!ConfirmDiscard()) return false;
  FEditor.CreateEmptyFile(UntitledName);
  ClearMarkers(FEditor);
  FStamp.reset();
  return true;
}

bool TFileSession::Load(const std::string& name) {
  std::string reason;
  const std::optional<TFileError> refused = WhyNotLoadable(name);
  const bool loaded =
      !refused && RunBusy(FUi, "Opening " + DisplayName(name), reason,
                          [&](const TKeepGoing& keepGoing) { return FEditor.LoadFromFile(name, keepGoing); });
  // The user stopped it: the document is as it was, and nothing is told.
  if (!loaded && !refused && FEditor.LastFileError().Kind == TFileErrorKind::Stopped) return false;
  if (!loaded) {
    TFileError error = refused.value_or(FEditor.LastFileError());
    // The message names the file first; its details need not name it again.
    if (error.Path == name) error.Path.clear();
    const std::string why = FileErrorText(error, TFileOperation::Open, FEditor.WorkingFileName());
    FUi.ShowError("Cannot open " + Quoted(name) + ". " +
                  (!why.empty()     ? why
                   : reason.empty() ? "It does not exist, cannot be read, or is 2 GiB or larger."
                                    : reason));
  }
  if (loaded) {
    RememberStamp();
    ClearMarkers(FEditor);
    if (OnNamed) OnNamed(name);
  } else if (FEditor.FileName() == UntitledName) {
    FStamp.reset();
  }
  return loaded;
}

bool TFileSession::Save() {
  if (FEditor.FileName() == UntitledName) return SaveAs();
  if (FEditor.ReadOnlyFile()) {
    const bool saveCopy = FUi.OfferSaveAs(Quoted(DisplayName(FEditor.FileName())) +
                                          " was opened read-only and cannot be saved over.\n\n"
                                          "Save a copy under another name?");
    return saveCopy && SaveAs();
  }
  return MayOverwrite(FEditor.FileName()) && SaveTo(FEditor.FileName());
}

bool TFileSession::Revert() {
  const std::string name = FEditor.FileName();
  if (name == UntitledName) return false;
  if (FEditor.Modified() &&
      !FUi.Confirm("Drop the changes to " + Quoted(DisplayName(name)) + " and open it again as it is on disk?"))
    return false;
  const int caret = FEditor.CaretPosition();
  if (!Load(name)) return false;
  if (FEditor.DataSize() > 0) FEditor.SetSelStart(std::min(caret, FEditor.DataSize() - 1));
  return true;
}

void TFileSession::RememberStamp() { FStamp = FileStamp(FEditor.FileName()); }

bool TFileSession::MayOverwrite(const std::string& name) {
  if (!FStamp) return true;
  const std::optional<TFileStamp> now = FileStamp(name);
  if (!now) {
    return FUi.Confirm(Quoted(DisplayName(name)) +
                       " was deleted by another program since it was opened.\n\nSave the document under its "
                       "name again?");
  }
  return *now == *FStamp || FUi.Confirm(Quoted(DisplayName(name)) +
                                        " has been changed by another program since it was opened. Overwrite it?");
}

bool TFileSession::SaveAs() {
  const std::optional<std::string> target = FUi.ChooseFileToSave(FEditor.FileName());
  return target && SaveTo(*target);
}

bool TFileSession::SaveTo(const std::string& target) {
  std::string reason;
  const bool saved = RunBusy(FUi, "Saving " + DisplayName(target), reason,
                             [&](const TKeepGoing& keepGoing) { return FEditor.SaveToFile(target, keepGoing); });
  // The user stopped it: nothing to tell, the file and its backup are as they were.
  if (!saved && FEditor.LastFileError().Kind == TFileErrorKind::Stopped) return false;
  if (!saved) {
    // The control leaves the target as it was and keeps the document as it is.
    std::string why = FileErrorText(FEditor.LastFileError(), TFileOperation::Save, FEditor.WorkingFileName());
    if (why.empty() && !reason.empty()) why = reason + ".";
    FUi.ShowError("Cannot save " + Quoted(target) + ". " + (why.empty() ? "" : why + "\n\n") +
                  "The file is as it was, and the document keeps its changes: save it under another name.");
    return false;
  }
  RememberStamp();
  if (OnNamed) OnNamed(target);
  return true;
}

bool TFileSession::ConfirmDiscard() {
  if (!FEditor.Modified()) return true;
  switch (FUi.AskSaveChanges("Save changes to " + Quoted(DisplayName(FEditor.FileName())) + "?")) {
    case TSaveChangesAnswer::Save:
      return Save();
    case TSaveChangesAnswer::DontSave:
      return true;
    case TSaveChangesAnswer::Cancel:
      return false;
  }
  return false;
}
