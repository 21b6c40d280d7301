// A stand-in for the program's window: records what the commands tell and
// show, answers their questions from a list, and runs long work at once.
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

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

  std::string LastTold() const { return Told.empty() ? std::string() : Told.back().Text; }

  std::vector<TTold> Told;
  std::vector<std::string> Asked;
  std::deque<bool> Answers;
  std::vector<std::string> Activities;
  std::string Status;
  // What RunBusy shows while work runs; empty once it ended.
  std::string Progress;
  bool StopWork = false;
};
