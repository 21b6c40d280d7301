/*
 * Carries out the portable interfaces' requests with message boxes, the file dialogs and the
 * status bar. ShowStatus records the message in FMessage, puts it on the bar and redraws the bar
 * at once. RunBusy sets FBusy and the hourglass, and hands the work a callback that reports
 * progress and pumps messages. Both are restored when the work returns or throws. FStop is set by
 * Stop or by the pump, and the work reads it at its next step.
 */
#include "hexedit/win32/window_ui.h"

#include <chrono>

#include "hexedit/win32/checksum_dialog.h"
#include "hexedit/win32/form_dialog.h"
#include "hexedit/win32/list_dialog.h"
#include "hexedit/window_texts.h"
#include "platform/scope_exit.h"
#include "platform/win32/application.h"
#include "platform/win32/file_dialogs.h"
#include "platform/win32/message_dialog.h"

using namespace std::chrono_literals;

namespace {

// Short work shows no progress at all.
constexpr auto ProgressDelay = 500ms;
// Redrawing the status bar costs more than a step of work: a few times a second at most.
constexpr auto ProgressInterval = 250ms;

}  // namespace

void TWindowUi::Tell(TNotice kind, const std::string& text) {
  // Information gets the asterisk icon, Refusal the exclamation icon, and anything else the hand.
  const auto icon = kind == TNotice::Information ? IDI_ASTERISK : kind == TNotice::Refusal ? IDI_EXCLAMATION : IDI_HAND;
  ShowMessageDialog(std::string(ProgramTitle), text, icon);
}

bool TWindowUi::Ask(const std::string& question, const std::string& yesCaption, const std::string& noCaption,
                    bool yesByDefault) {
  // A question that defaults to yes shows the question icon; otherwise the exclamation icon warns
  // and No is the default.
  return AskMessageDialog(std::string(ProgramTitle), question, yesByDefault ? IDI_QUESTION : IDI_EXCLAMATION,
                          {{IDYES, yesCaption}, {IDNO, noCaption}}, yesByDefault ? IDYES : IDNO) == IDYES;
}

void TWindowUi::ShowStatus(const std::string& text) {
  FMessage.Show(text);
  FStatusBar.SetMessage(text);
  ::UpdateWindow(FStatusBar.Handle());
}

void TWindowUi::RunBusy(const std::string& activity, const std::function<void(const TKeepGoing&)>& work) {
  FBusy = true;
  Application.SetScreenCursor(crHourGlass);
  const auto started = std::chrono::steady_clock::now();
  auto shown = started;
  bool progressShown = false;
  // The progress text goes with the work, however it ends; the command then shows its own.
  const TScopeExit ended{[this, &progressShown] {
    FBusy = false;
    Application.SetScreenCursor(crDefault);
    if (progressShown) ShowStatus({});
  }};
  // Cleared before the work starts, so a Stop left over from earlier work can't end this one.
  FStop = false;
  work([&](double done) {
    const auto now = std::chrono::steady_clock::now();
    // Because shown starts at started, the first report after 500 ms appears at once; each later
    // one needs another 250 ms, so reports at 0.6 s and 0.7 s show only the first.
    if (now - started > ProgressDelay && now - shown > ProgressInterval) {
      shown = now;
      progressShown = true;
      // done is a fraction, and the cast truncates it, so 0.429 shows as 42%.
      ShowStatus(activity + "... " + std::to_string(static_cast<int>(done * 100)) + "% (Esc stops)");
    }
    // Once the pump returns true the flag stays set, and the callback returns false at every step
    // after that.
    if (Application.ProcessMessagesWhileBusy()) FStop = true;
    return !FStop;
  });
}

std::optional<TFormInput> TWindowUi::AskForm(const TFormQuestion& question, const TFormInput& initial,
                                             const TValidator<TFormInput>& validate) {
  return ::AskForm(FOwner, question, initial, validate);
}

void TWindowUi::ShowChecksums(const TChecksumOutcome& outcome) { ShowChecksumDialog(FOwner, outcome); }
std::optional<std::size_t> TWindowUi::ChooseFromList(const TListQuestion& question,
                                                     const TValidator<std::size_t>& validate) {
  return ::ChooseFromList(FOwner, question, validate);
}

std::optional<std::string> TWindowUi::ChooseFileToOpen() { return ::ChooseFileToOpen(FOwner); }

std::optional<std::string> TWindowUi::ChooseFileToSave(const std::string& currentName) {
  // The untitled placeholder is never offered as a file name, so the dialog starts with an empty
  // name.
  return ::ChooseFileToSave(FOwner, currentName == UntitledName ? std::string() : currentName);
}

TSaveChangesAnswer TWindowUi::AskSaveChanges(const std::string& question) {
  // Cancel is the default, and any other way of closing the box also counts as Cancel.
  switch (AskMessageDialog(std::string(ProgramTitle), question, IDI_EXCLAMATION,
                           {{IDYES, "&Save"}, {IDNO, "Do&n't Save"}, {IDCANCEL, "Cancel"}}, IDCANCEL)) {
    case IDYES:
      return TSaveChangesAnswer::Save;
    case IDNO:
      return TSaveChangesAnswer::DontSave;
    default:
      return TSaveChangesAnswer::Cancel;
  }
}

bool TWindowUi::OfferSaveAs(const std::string& message) {
  return AskMessageDialog(std::string(ProgramTitle), message, IDI_EXCLAMATION,
                          {{IDYES, "Save &As..."}, {IDCANCEL, "Cancel"}}, IDCANCEL) == IDYES;
}

bool TWindowUi::Confirm(const std::string& question) {
  return AskMessageDialog(std::string(ProgramTitle), question, IDI_EXCLAMATION, {{IDYES, "&Yes"}, {IDNO, "&No"}},
                          IDNO) == IDYES;
}

void TWindowUi::ShowBusy(const std::string& text) {
  ShowStatus(text);
  // An empty text means the work is over, so the cursor returns to normal.
  Application.SetScreenCursor(text.empty() ? crDefault : crHourGlass);
}
