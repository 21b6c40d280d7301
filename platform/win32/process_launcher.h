// The Windows side of starting a program and waiting for it (LaunchProcess
// in platform/process.h): the message pump that keeps the user-interface
// thread's windows alive meanwhile.
#pragma once

#include "platform/system/process.h"

// Dispatches every message waiting in the thread's queue. A quit request met
// on the way is taken out and reported through quitRequested/exitCode, so the
// caller can put it back once it may end.
void PumpMessages(bool& quitRequested, int& exitCode);
