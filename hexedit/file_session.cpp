#include "hexedit/file_session.h"

#include "hexedit/quoted.h"
#include "hexedit/window_texts.h"
#include "hexeditor/hexeditor.h"

namespace {

// Shows the long work's text while it lasts, and clears it on every way out.
class TBusy {
 public:
  TBusy(TSessionUi& ui, const std::string& text) : FUi(ui) { FUi.ShowBusy(text); }
  ~TBusy() { FUi.ShowBusy({}); }
  TBusy(const TBusy&) = delete;
  TBusy& operator=(const TBusy&) = delete;

 private:
  TSessionUi& FUi;
};

// Runs a file operation of the control while its busy text shows. False
// when the operation said so or raised; reason then holds what it raised.
template <class TOperation>
bool RunBusy(TSessionUi& ui, const std::string& text, std::string& reason, TOperation operation) {
  const TBusy busy(ui, text);
  try {
    return operation();
  } catch (const std::exception& error) {
    reason = error.what();
    return false;
  }
}

}  // namespace

bool TFileSession::Open(const std::string& name) { return ConfirmDiscard() && Load(name); }

bool TFileSession::OpenChosen() {
  if (!ConfirmDiscard()) return false;
  const std::optional<std::string> name = FUi.ChooseFileToOpen();
  return name && Load(*name);
}

bool TFileSession::Load(const std::string& name) {
  std::string reason;
  const bool loaded =
      RunBusy(FUi, "Opening " + DisplayName(name) + "...", reason, [&] { return FEditor.LoadFromFile(name); });
  if (!loaded) {
    FUi.ShowError("Cannot open " + Quoted(name) + ". " +
                  (reason.empty() ? "It does not exist, cannot be read, or is 2 GiB or larger." : reason));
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
  return SaveTo(FEditor.FileName());
}

bool TFileSession::SaveAs() {
  const std::optional<std::string> target = FUi.ChooseFileToSave(FEditor.FileName());
  return target && SaveTo(*target);
}

bool TFileSession::SaveTo(const std::string& target) {
  std::string reason;
  const bool saved =
      RunBusy(FUi, "Saving " + DisplayName(target) + "...", reason, [&] { return FEditor.SaveToFile(target); });
  if (!saved) {
    // The control leaves the target as it was and keeps the document as it is.
    FUi.ShowError("Cannot save " + Quoted(target) + ". " + (reason.empty() ? "" : reason + ". ") +
                  "The file is as it was, and the document keeps its changes: save it under another name.");
  }
  return saved;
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
