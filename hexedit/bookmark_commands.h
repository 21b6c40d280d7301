// The Bookmarks menu: the control's ten markers (Ctrl+Shift+digit sets one
// on the caret's line, Ctrl+digit goes there) set, visited and cleared from
// the menu, and listed with their offsets. A marker holds a line, so a
// bookmark's offset is its line's first byte.
#pragma once

#include <cstddef>
#include <string>

#include "hexedit/program_ui.h"

class THexEditor;

constexpr int BookmarkCount = 10;

// The first byte of the bookmark's line, or -1 while it is unset or its line
// lies past the end of the document.
int BookmarkOffset(const THexEditor& editor, int index);
// One row of the list: "3   0x40 (64)", "3   not set".
std::string BookmarkRow(const THexEditor& editor, int index);

class TBookmarkCommands {
 public:
  TBookmarkCommands(THexEditor& editor, TProgramUi& ui) : FEditor(editor), FUi(ui) {}

  // On the caret's line, as Ctrl+Shift+digit does.
  void Set(int index);
  // The caret to the bookmark's offset, nothing selected; an unset bookmark
  // is said to be so and nothing moves.
  void GoTo(int index);
  void Clear(int index);
  void ClearAll();
  // The ten with their offsets; choosing a set one goes there.
  void ShowList();

 private:
  THexEditor& FEditor;
  TProgramUi& FUi;
};
