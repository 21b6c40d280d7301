// What the portable commands and the file session ask of the window system:
// message boxes, questions, the file dialogs, the status bar's message and
// long work with its progress. The main window owns one.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "hexedit/file_session.h"
#include "hexedit/program_ui.h"
#include "hexedit/status_message.h"
#include "hexedit/win32/status_panes.h"

class TWindowUi final : public TSessionUi, public TProgramUi {
 public:
  TWindowUi(HWND owner, TStatusPanes& statusBar) : FOwner(owner), FStatusBar(statusBar) {}

  // While long work runs, messages are pumped but no command may start.
  bool Busy() const { return FBusy; }
  // Asks the long work under way to stop at its next step.
  void Stop() { FStop = true; }
  // The user pressed a key or a mouse button: a message that belonged to the
  // last action goes at the next refresh.
  void ActionStarted() { FMessage.ActionStarted(); }
  std::string StatusMessage() const { return FMessage.Text(); }

  // ---- TProgramUi
  void Tell(TNotice kind, const std::string& text) override;
  bool Ask(const std::string& question, const std::string& yesCaption, const std::string& noCaption,
           bool yesByDefault) override;
  void ShowStatus(const std::string& text) override;
  // The hourglass shows and commands are dropped meanwhile; between two
  // steps messages flow and, once it has taken a while, the status bar shows
  // "<activity>... 42% (Esc stops)" until the work ends.
  void RunBusy(const std::string& activity, const std::function<void(const TKeepGoing& keepGoing)>& work) override;
  std::optional<TFormInput> AskForm(const TFormQuestion& question, const TFormInput& initial,
                                    const TValidator<TFormInput>& validate) override;
  void ShowChecksums(const TChecksumOutcome& outcome) override;
  std::optional<std::size_t> ChooseFromList(const TListQuestion& question,
                                            const TValidator<std::size_t>& validate) override;

  // ---- TSessionUi
  std::optional<std::string> ChooseFileToOpen() override;
  std::optional<std::string> ChooseFileToSave(const std::string& currentName) override;
  TSaveChangesAnswer AskSaveChanges(const std::string& question) override;
  bool OfferSaveAs(const std::string& message) override;
  bool Confirm(const std::string& question) override;
  void ShowError(const std::string& message) override { Tell(TNotice::Failure, message); }
  void ShowBusy(const std::string& text) override;

 private:
  HWND FOwner;
  TStatusPanes& FStatusBar;
  TStatusMessage FMessage;
  bool FBusy = false;
  bool FStop = false;
};
