// Starting another program and waiting for it while the calling thread's
// window messages keep flowing, so the program's own windows stay alive
// (repaint, move, react) during the wait.
#pragma once

#include <memory>
#include <string>

// A started process that can be waited for.
class TRunningProcess {
 public:
  virtual ~TRunningProcess() = default;
  // Returns when the process has ended; the thread's window messages are
  // dispatched meanwhile, so handlers may run nested in the wait.
  virtual void WaitPumpingMessages() = 0;
};

// Starts commandLine unchanged (quotes included) with a show state and a
// current folder; nullptr when nothing could be started. A service of the
// window-system hosts: only they link an implementation.
std::unique_ptr<TRunningProcess> LaunchProcess(const std::string& commandLine, const std::string& folder, int showCmd);
