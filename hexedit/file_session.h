// The File commands around the control: open, save, save as, and the
// question about unsaved changes before a document goes. The dialogs are the
// window system's (TSessionUi), so the decisions are tested without one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class THexEditor;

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
  virtual void ShowError(const std::string& message) = 0;
  // Long work begins with its description and ends with an empty text.
  virtual void ShowBusy(const std::string& text) = 0;
};

// The name the control gives a document that has no file yet.
inline constexpr char UntitledName[] = "Untitled";

class TFileSession {
 public:
  TFileSession(THexEditor& editor, TSessionUi& ui) : FEditor(editor), FUi(ui) {}

  // Opens a file after the question about unsaved changes; a file that
  // cannot be opened is reported and the document stays.
  bool Open(const std::string& name);
  // Open with the name chosen in the Open dialog.
  bool OpenChosen();
  // Saves under the document's name; a new document asks for one, and one
  // opened read-only is refused with the offer to save a copy.
  bool Save();
  bool SaveAs();
  // Whether the document may go (close, open another, exit): asks Save,
  // Don't Save or Cancel while it has unsaved changes.
  bool ConfirmDiscard();

 private:
  // Opens a file once the old document may go; reports a failure.
  bool Load(const std::string& name);
  bool SaveTo(const std::string& target);

  THexEditor& FEditor;
  TSessionUi& FUi;
};
