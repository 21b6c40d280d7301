// What the patch utility's form asks of Windows: its own path, the registry,
// message dialogs, the update program and the end of the program.
#pragma once

#include "app/app_platform.h"

class TWin32AppPlatform final : public TAppPlatform {
 public:
  std::string ProgramFileName() override;
  std::string ReadMachineString(const std::string& key, const std::string& value) override;
  void MessageDlg(const std::string& text, TMsgDlgType type) override;
  void Terminate() override;
  std::unique_ptr<TRunningProcess> StartProcess(const std::string& commandLine, const std::string& folder,
                                                int showCmd) override;
  void SetScreenCursor(TCursor cursor) override;
};
