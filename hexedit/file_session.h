// The File commands around the control: open, save, save as, and the
// question about unsaved changes before a document goes. The dialogs are the
// window system's (TSessionUi), so the decisions are tested without one.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "hexedit/program_ui.h"
#include "platform/system/filesystem.h"

class THexEditor;
struct TFileError;

enum class TSaveChangesAnswer : std::uint8_t { Save, DontSave, Cancel };

// What the session asks of the user and shows them.
class TSessionUi {
 public:
  virtual ~TSessionUi() = default;
  // A file to open or to save to; nothing when the user cancels.
  virtual std::optional<std::string> ChooseFileToOpen() = 0;
  virtual std::optional<std::string> ChooseFileToSave(const std::string& currentName) = 0;
  virtual TSaveChangesAnswer AskSaveChanges(const std::string& question) = 0;
  // Whether to save a copy under another name, after the message.
  virtual bool OfferSaveAs(const std::string& message) = 0;
  // Yes or no: whether to go on (write the file, drop the changes) after the question.
  virtual bool Confirm(const std::string& question) = 0;
  virtual void ShowError(const std::string& message) = 0;
  // Long work begins with its description and ends with an empty text.
  virtual void ShowBusy(const std::string& text) = 0;
  // Runs a load or save as TProgramUi::RunBusy runs long work: the hourglass,
  // the share done after a moment, and Esc to stop.
  virtual void RunBusy(const std::string& activity, const std::function<void(const TKeepGoing& keepGoing)>& work) = 0;
};

// The name the control gives a document that has no file yet.
inline constexpr char UntitledName[] = "Untitled";

enum class TFileOperation : std::uint8_t { Open, Save };

// Why a file could not be opened or saved, as the user reads it: what went
// wrong, then the system's own words and the file concerned.
std::string FileErrorText(const TFileError& error, TFileOperation operation, const std::string& workingFileName);

class TFileSession {
 public:
  TFileSession(THexEditor& editor, TSessionUi& ui) : FEditor(editor), FUi(ui) {}

  // Opens a file after the question about unsaved changes; a file that
  // cannot be opened is reported and the document stays as it was,
  // editable as before. The markers of the old document go. Opening and
  // saving show their progress and stop on Esc: a stopped Open keeps the
  // document, a stopped save leaves the file and its backup as they were.
  bool Open(const std::string& name);
  // An empty untitled document after the question about unsaved changes.
  bool New();
  // Open with the name chosen in the Open dialog.
  bool OpenChosen();
  // Saves under the document's name; a new document asks for one, and one
  // opened read-only is refused with the offer to save a copy. A file that
  // another program changed or deleted since it was opened or saved is
  // written only once the user says so.
  bool Save();
  bool SaveAs();
  // Opens the document's file again as it is on disk, asking first when
  // there are unsaved changes; the caret stays on its offset where it can.
  // A file that cannot be opened is reported and the document stays.
  bool Revert();
  // Whether the document may go (close, open another, exit): asks Save,
  // Don't Save or Cancel while it has unsaved changes.
  bool ConfirmDiscard();

  // Called with the document's name after it was opened or saved under it.
  std::function<void(const std::string&)> OnNamed;

 private:
  // Opens a file once the old document may go; reports a failure.
  bool Load(const std::string& name);
  bool SaveTo(const std::string& target);
  // Whether the file on disk is still the one loaded or saved, or the user
  // lets it be written over all the same.
  bool MayOverwrite(const std::string& name);
  void RememberStamp();

  THexEditor& FEditor;
  TSessionUi& FUi;
  // The document's file as it was when last loaded or saved.
  std::optional<TFileStamp> FStamp;
};
