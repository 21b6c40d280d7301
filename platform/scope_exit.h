// Runs an action when the scope that holds it ends, however it ends: the one
// way this code base undoes a temporary state (a busy flag, an hourglass, a
// frozen window) on every way out, exceptions included.
#pragma once

#include <utility>

template <class TAction>
class [[nodiscard]] TScopeExit {
 public:
  explicit TScopeExit(TAction action) : FAction(std::move(action)) {}
  ~TScopeExit() { FAction(); }
  TScopeExit(const TScopeExit&) = delete;
  TScopeExit& operator=(const TScopeExit&) = delete;

 private:
  TAction FAction;
};
