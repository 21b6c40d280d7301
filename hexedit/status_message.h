// The status bar's message about an action ("Found at 0x40 (64)."): it
// stays while that action lasts and goes when the next one starts.
#pragma once

#include <string>

class TStatusMessage {
 public:
  void ActionStarted() { ++FAction; }
  void Show(std::string text) {
    FText = std::move(text);
    FShownIn = FAction;
  }
  // Empty once an action after the one that showed the message has started.
  std::string Text() const { return FShownIn == FAction ? FText : std::string(); }

 private:
  std::string FText;
  unsigned FAction = 0;
  unsigned FShownIn = 0;
};
