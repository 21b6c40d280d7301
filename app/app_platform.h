// What the patch utility asks of the operating system besides files, which
// it reaches through platform/system/filesystem.h. app/win32/app_platform.*
// is the Windows side; the tests stand in for it.
#pragma once

#include <string>

#include "app/update_launcher.h"
#include "platform/ui/forms.h"

class TAppPlatform : public TProcessPlatform {
 public:
  // The program's own full path.
  virtual std::string ProgramFileName() = 0;
  // A string value under HKEY_LOCAL_MACHINE, read-only; empty when the key or
  // value is missing. Raises "Invalid data type for '<value>'" for a value
  // that is not a string.
  virtual std::string ReadMachineString(const std::string& key, const std::string& value) = 0;
  // A modal message with one OK button.
  virtual void MessageDlg(const std::string& text, TMsgDlgType type) = 0;
  // Ends the program once the running handler has returned.
  virtual void Terminate() = 0;
};
