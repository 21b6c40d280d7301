// A stand-in for the program's window: records what the commands tell and
// show, answers their questions from a list, and runs long work at once.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hexedit/checksums.h"
#include "hexedit/program_ui.h"
#include "platform/scope_exit.h"

class TRecordingProgramUi : public TProgramUi {
 public:
  struct TTold {
    TNotice Kind;
    std::string Text;
  };

  void Tell(TNotice kind, const std::string& text) override { Told.push_back({kind, text}); }
  bool Ask(const std::string& question, const std::string&, const std::string&, bool) override {
    Asked.push_back(question);
    if (Answers.empty()) return false;
    const bool answer = Answers.front();
    Answers.pop_front();
    return answer;
  }
  void ShowStatus(const std::string& text) override { Status = text; }
  void RunBusy(const std::string& activity, const std::function<void(const TKeepGoing&)>& work) override {
    Activities.push_back(activity);
    const TScopeExit ended{[this] { Progress.clear(); }};
    work([&](double done) {
      Progress = activity + "... " + std::to_string(static_cast<int>(done * 100)) + "%";
      return !StopWork;
    });
  }

  // Each form asked is recorded with what it offered; the answers are typed
  // in turn until the validator takes one (each refusal noted), and the
  // form is cancelled when none is left.
  std::optional<TFormInput> AskForm(const TFormQuestion& question, const TFormInput& initial,
                                    const TValidator<TFormInput>& validate) override {
    Forms.push_back({question, initial});
    while (!FormAnswers.empty()) {
      TFormInput answer = FormAnswers.front();
      FormAnswers.pop_front();
      if (std::string reason = validate(answer); !reason.empty()) {
        FormRefusals.push_back(std::move(reason));
        continue;
      }
      return answer;
    }
    return std::nullopt;
  }

  void ShowChecksums(const TChecksumOutcome& outcome) override { Checksums.push_back(outcome); }
  // Each list asked is recorded with its rows; the answers are chosen in
  // turn until the validator takes one (each refusal noted), and the list
  // is cancelled when none is left.
  std::optional<std::size_t> ChooseFromList(const TListQuestion& question,
                                            const TValidator<std::size_t>& validate) override {
    TListAsked asked{question, {}};
    for (std::size_t row = 0; row < question.RowCount; ++row) asked.Rows.push_back(question.Row(row));
    Lists.push_back(std::move(asked));
    while (!ListAnswers.empty()) {
      const std::size_t answer = ListAnswers.front();
      ListAnswers.pop_front();
      if (std::string reason = validate ? validate(answer) : std::string(); !reason.empty()) {
        ListRefusals.push_back(std::move(reason));
        continue;
      }
      return answer;
    }
    return std::nullopt;
  }

  std::string LastTold() const { return Told.empty() ? std::string() : Told.back().Text; }

  std::vector<TTold> Told;
  std::vector<std::string> Asked;
  std::deque<bool> Answers;
  struct TFormAsked {
    TFormQuestion Question;
    TFormInput Offered;
  };
  std::vector<TFormAsked> Forms;
  std::deque<TFormInput> FormAnswers;
  std::vector<std::string> FormRefusals;
  struct TListAsked {
    TListQuestion Question;
    std::vector<std::string> Rows;
  };
  std::vector<TListAsked> Lists;
  std::deque<std::size_t> ListAnswers;
  std::vector<std::string> ListRefusals;
  std::vector<std::string> Activities;
  std::vector<TChecksumOutcome> Checksums;
  std::string Status;
  // What RunBusy shows while work runs; empty once it ended.
  std::string Progress;
  bool StopWork = false;
};
