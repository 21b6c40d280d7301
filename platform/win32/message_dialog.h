// A modal message with one OK button, centred on the screen. The text is
// word-wrapped and drawn in Arial with the Central European character set,
// so Czech letters show whatever the system's code page.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The control ID of the message text, the same as in a system message box,
// so tools that read message boxes read this one too.
constexpr int MessageTextId = 0xFFFF;

// systemIcon is one of the IDI_ constants. Disables the thread's active window
// while it is shown.
void ShowMessageDialog(const std::string& caption, const std::string& text, const wchar_t* systemIcon);

struct TDialogButton {
  int Id;               // its control ID (IDOK, IDYES, ...), which AskMessageDialog returns
  std::string Caption;  // with & before the mnemonic
};

// The same with a row of buttons, the first one the default. Returns the Id
// of the button pressed, or cancelId when the message is closed with Esc or
// its close box.
int AskMessageDialog(const std::string& caption, const std::string& text, const wchar_t* systemIcon,
                     const std::vector<TDialogButton>& buttons, int cancelId);
