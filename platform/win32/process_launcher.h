// Starting a program and waiting for it while the user-interface thread
// keeps dispatching its window messages.
#pragma once

#include <memory>
#include <string>

#include "app/update_launcher.h"

std::unique_ptr<TRunningProcess> StartWin32Process(const std::string& commandLine, const std::string& folder,
                                                   int showCmd);

// Dispatches every message waiting in the thread's queue. A quit request met
// on the way is taken out and reported through quitRequested/exitCode, so the
// caller can put it back once it may end.
void PumpMessages(bool& quitRequested, int& exitCode);
