// What the program's portable commands ask of the window system: the one
// narrow interface between the commands (hexedit/) and the window
// (hexedit/win32/). Tests put a recording stand-in in its place.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "hexedit/form_question.h"

struct TChecksumOutcome;

enum class TNotice : std::uint8_t {
  Information,  // a result: "Replaced 3 occurrences."
  Refusal,      // the command would do something it must not; nothing changed
  Failure,      // the command failed; the document is as before it
};

// The work of a long command calls it with the share done (0 to 1) between
// two steps; false means the user stopped it.
using TKeepGoing = std::function<bool(double done)>;

class TProgramUi {
 public:
  virtual ~TProgramUi() = default;
  // A message box with OK.
  virtual void Tell(TNotice kind, const std::string& text) = 0;
  // A question with two answers; true for the first, yes. Enter gives yes
  // when yesByDefault, no otherwise.
  virtual bool Ask(const std::string& question, const std::string& yesCaption, const std::string& noCaption,
                   bool yesByDefault) = 0;
  // The status bar's message about the action under way.
  virtual void ShowStatus(const std::string& text) = 0;
  // Runs long work: meanwhile commands wait, the work reports its progress
  // through keepGoing and the user may stop it. Whatever the work leaves
  // behind, its progress text goes when it ends.
  virtual void RunBusy(const std::string& activity, const std::function<void(const TKeepGoing& keepGoing)>& work) = 0;
  // A question of a few lines, offered with initial: the answer once the
  // validator accepts it (a refused answer is explained and typed again),
  // nothing when the user cancels.
  virtual std::optional<TFormInput> AskForm(const TFormQuestion& question, const TFormInput& initial,
                                            const TValidator<TFormInput>& validate) = 0;
  // The checksums computed, with a way to copy them.
  virtual void ShowChecksums(const TChecksumOutcome& outcome) = 0;
  // A list to choose one row of: the row once the validator accepts it (a
  // refused row is explained and the list stays), nothing when the user
  // cancels.
  virtual std::optional<std::size_t> ChooseFromList(const TListQuestion& question,
                                                    const TValidator<std::size_t>& validate) = 0;
};
