// Runs the game's update program and waits for it while the window stays
// alive.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/system/process.h"
#include "platform/types.h"

// What the launcher needs of the operating system.
class TProcessPlatform {
 public:
  virtual ~TProcessPlatform() = default;
  // Starts commandLine unchanged (quotes included) with a show state and a
  // current folder; nullptr when nothing could be started.
  virtual std::unique_ptr<TRunningProcess> StartProcess(const std::string& commandLine, const std::string& folder,
                                                        int showCmd) = 0;
  // The application-wide mouse cursor.
  virtual void SetScreenCursor(TCursor cursor) = 0;
};

constexpr int SW_SHOWNORMAL_VALUE = 1;

// The text without any double quote.
std::string RemoveQuotes(std::string_view text);
// The folder the program of a command line lies in, with its trailing
// backslash; "C:\" when it cannot be told.
std::string WorkingFolderOf(std::string_view commandLine);
// True when the process was started and has ended; False when nothing was
// started. Shows the hourglass while waiting and restores it on every way out.
bool RunAndWait(TProcessPlatform& platform, const std::string& commandLine, int showCmd);
