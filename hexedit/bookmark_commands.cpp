/*
 * Maps the editor's ten line markers to document offsets and runs the Bookmarks commands with
 * them, reporting each outcome on the status line. BookmarkOffset turns a marker's row into its
 * line's first byte and is the one test of whether a bookmark is set; SetMarker with -1 unsets
 * one. ShowList builds its rows and its check on a choice from the same function, and a choice is
 * visited through GoTo.
 */
#include "hexedit/bookmark_commands.h"

#include "hexedit/goto_offset.h"
#include "hexeditor/hexeditor.h"

namespace {

std::string Named(int index) { return "Bookmark " + std::to_string(index); }

}  // namespace

int BookmarkOffset(const THexEditor& editor, int index) {
  const int row = editor.Markers().at(static_cast<std::size_t>(index));
  // A negative row is unset; a row at or beyond the layout's row count counts as unset too.
  if (row < 0 || row >= editor.Layout().RowCount()) return -1;
  const int offset = editor.LineStart(row);
  return offset < editor.DataSize() ? offset : -1;
}

std::string BookmarkRow(const THexEditor& editor, int index) {
  const int offset = BookmarkOffset(editor, index);
  // The raw marker tells a bookmark whose line lies past the data apart from one never set.
  const bool marked = editor.Markers().at(static_cast<std::size_t>(index)) >= 0;
  // Appended piece by piece: MinGW's GCC 12 sees a false overlap in a chain of +.
  std::string row = std::to_string(index);
  row += '\t';
  if (offset >= 0)
    row += OffsetText(offset);
  else
    row += marked ? "past the end" : "not set";
  return row;
}

void TBookmarkCommands::Set(int index) {
  if (FEditor.DataSize() <= 0) return FUi.ShowStatus("There is no byte to bookmark.");
  // The marker keeps the caret's line, not its byte, so the offset reported is that line's first
  // byte.
  FEditor.SetMarker(index, FEditor.LineOfPosition(FEditor.CaretPosition()));
  FUi.ShowStatus(Named(index) + " set at " + OffsetText(BookmarkOffset(FEditor, index)) + ".");
}

void TBookmarkCommands::GoTo(int index) {
  const int offset = BookmarkOffset(FEditor, index);
  if (offset < 0) return FUi.ShowStatus(Named(index) + " is not set.");
  FEditor.SetSelStart(offset);
  FUi.ShowStatus(Named(index) + " at " + OffsetText(offset) + ".");
}

void TBookmarkCommands::Clear(int index) {
  FEditor.SetMarker(index, -1);
  FUi.ShowStatus(Named(index) + " cleared.");
}

void TBookmarkCommands::ClearAll() {
  for (int index = 0; index < BookmarkCount; ++index) FEditor.SetMarker(index, -1);
  FUi.ShowStatus("All bookmarks cleared.");
}

void TBookmarkCommands::ShowList() {
  int set = 0;
  // Walking down from the last index leaves first at the lowest set bookmark. BookmarkCount stays
  // as the sign that none is set, and the list then starts on row 0.
  std::size_t first = BookmarkCount;
  for (int index = BookmarkCount - 1; index >= 0; --index)
    if (BookmarkOffset(FEditor, index) >= 0) {
      ++set;
      first = static_cast<std::size_t>(index);
    }
  const TListQuestion question{
      .Title = "Bookmarks",
      .Heading = set == 0   ? "No bookmark is set. Ctrl+Shift+0 to 9 sets one on the caret's line."
                 : set == 1 ? "1 bookmark is set. Ctrl+0 to 9 goes to one."
                            : std::to_string(set) + " bookmarks are set. Ctrl+0 to 9 goes to one.",
      .RowCount = BookmarkCount,
      .Row = [this](std::size_t row) { return BookmarkRow(FEditor, static_cast<int>(row)); },
      .Initial = first == BookmarkCount ? 0 : first,
      .OkCaption = "&Go To",
  };
  const auto chosen = FUi.ChooseFromList(question, [this](std::size_t row) {
    const int index = static_cast<int>(row);
    // An empty string lets the row be chosen; a message refuses an unset one.
    return BookmarkOffset(FEditor, index) >= 0 ? std::string() : Named(index) + " is not set.";
  });
  if (chosen) GoTo(static_cast<int>(*chosen));
}
