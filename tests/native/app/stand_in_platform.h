// The application's platform stood in for: registry strings from a map,
// message dialogs and cursors recorded, and the update program a function
// that runs while the patch run waits for it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/app_platform.h"

class TStandInPlatform final : public TAppPlatform {
 public:
  struct TProcessStandIn final : TRunningProcess {
    std::function<void()> Run;
    void WaitPumpingMessages() override { Run(); }
  };

  std::string ProgramFileName() override { return Program; }
  std::string ReadMachineString(const std::string& key, const std::string& value) override {
    if (WrongType) throw Exception("Invalid data type for '" + value + "'");
    const auto found = Strings.find(key + "|" + value);
    return found == Strings.end() ? std::string() : found->second;
  }
  void MessageDlg(const std::string& text, TMsgDlgType type) override { Messages.emplace_back(text, type); }
  void Terminate() override { ++Terminations; }
  std::unique_ptr<TRunningProcess> StartProcess(const std::string& commandLine, const std::string& folder,
                                                int showCmd) override {
    Started.push_back(commandLine);
    StartFolder = folder;
    ShowCmd = showCmd;
    if (!UpdateStartable) return nullptr;
    auto process = std::make_unique<TProcessStandIn>();
    process->Run = WhileUpdateRuns;
    return process;
  }
  void SetScreenCursor(TCursor cursor) override { Cursors.push_back(cursor); }

  // ---- What the platform reports.
  std::string Program = R"(D:\korvane-fix.exe)";
  // Registry strings by "key|value".
  std::map<std::string, std::string> Strings;
  // The registry value holds another type than a string.
  bool WrongType = false;
  bool UpdateStartable = true;
  std::function<void()> WhileUpdateRuns = [] {};

  // ---- What the program asked of it.
  std::vector<std::pair<std::string, TMsgDlgType>> Messages;
  std::vector<std::string> Started;
  std::string StartFolder;
  int ShowCmd = 0;
  int Terminations = 0;
  std::vector<TCursor> Cursors;
};
