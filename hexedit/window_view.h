// What the main window shows about the control, worked out afresh at each
// refresh: its caption, the status bar's parts and the data inspector.
#pragma once

#include <string>
#include <vector>

class THexEditor;

// The status bar's parts, in their order.
enum TStatusPart { spMessage, spCaret, spSelection, spMode, spModified, spUndo, spSize, spCount };

struct TWindowView {
  std::string Caption;
  // The message about the action under way first, then the caret, the
  // selection, the mode, modified, undo and the size.
  std::vector<std::string> StatusParts;
  std::string Inspector;
};

TWindowView ViewOf(const THexEditor& editor, const std::string& statusMessage);
