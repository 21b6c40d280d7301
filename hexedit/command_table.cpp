/*
 * Describes every menu command as one row of a constexpr table: its id, the menu path it sits in,
 * its caption with an '&' mnemonic, up to two shortcut keys, its check style, and callbacks that
 * read the editor to decide whether the row is enabled, checked or captioned differently, plus the
 * action run on the command window. Small templates build the repeated rows: Is and SetTo tie a
 * row to one value of an editor property, and the bookmark row templates make the ten rows of each
 * bookmark submenu. Commands and FindCommand hand out the table; MenuCaption, IsEnabled and
 * IsChecked evaluate a row against an editor, and ShortcutText writes the key text shown after a
 * tab in a caption.
 */
#include "hexedit/command_table.h"

#include <algorithm>

#include "hexedit/bookmark_commands.h"
#include "hexedit/clipboard_commands.h"
#include "hexedit/editing_commands.h"
#include "hexedit/file_session.h"
#include "hexedit/goto_offset.h"
#include "hexedit/selection_commands.h"
#include "hexedit/view_commands.h"
#include "hexedit/window_texts.h"
#include "hexeditor/hexeditor.h"

namespace {

// The Windows virtual-key code of F1; the function keys follow it, so KeyF1 + 2 is F3, the key of
// Find Next.
constexpr int KeyF1 = 0x70;

// Letters and digits are passed as chars, which are their own key codes; named keys such as
// vk::Insert go through the int overloads.
constexpr TCommandKey Ctrl(char key) { return {TShiftState::Ctrl, key}; }
constexpr TCommandKey Ctrl(int key) { return {TShiftState::Ctrl, key}; }
constexpr TCommandKey Shift(int key) { return {TShiftState::Shift, key}; }

// Find, Go To, Select All, the checksums and setting a bookmark all need at least one byte.
bool HasData(THexEditor& editor) { return editor.DataSize() > 0; }
// A new document without a byte has nothing to write.
bool HasSomethingToSave(THexEditor& editor) { return HasData(editor) || editor.FileName() != UntitledName; }
// Revert needs a file to read back, which a document still named UntitledName does not have.
bool HasFile(THexEditor& editor) { return editor.FileName() != UntitledName; }

// A choice among the values of one property.
template <auto Get, auto Value>
bool Is(THexEditor& editor) {
  // Calls the getter through its member pointer: Is<&THexEditor::BytesPerLine, 16> is true when 16
  // bytes show per line, which checks the 16 row.
  return (editor.*Get)() == Value;
}
// Calls the setter with the fixed value, so a choice row's action needs no lambda of its own.
template <auto Set, auto Value>
void SetTo(TCommandWindow& window) {
  (window.Editor().*Set)(Value);
}
// Checks the Custom row whenever the width is none of the three fixed rows, so exactly one row of
// that submenu is checked at a time.
bool CustomBytesPerLine(THexEditor& editor) {
  const int bytes = editor.BytesPerLine();
  return bytes != 8 && bytes != 16 && bytes != 32;
}
// Choosing Automatic later turns automatic mode back on without touching the style chosen here.
template <TCaretStyle Style>
void ChooseCaretStyle(TCommandWindow& window) {
  // A style chosen by hand stays whatever the mode.
  window.Editor().SetAutoCaretMode(false);
  window.Editor().SetCaretStyle(Style);
}

// One instance per recent-file row, Index 0 to 7 matching the captions &1 to &8.
template <int Index>
void OpenRecent(TCommandWindow& window) {
  window.OpenRecent(Index);
}

void SelectAll(TCommandWindow& window) {
  THexEditor& editor = window.Editor();
  // An empty document has no range to select: DataSize() - 1 would be -1.
  if (editor.DataSize() <= 0) return;
  // The range's end is inclusive, so 100 bytes select 0 to 99.
  editor.SelectRange(0, editor.DataSize() - 1);
}

// ---- The bookmarks: one row per bookmark in each of three submenus.

constexpr std::string_view SetBookmark = "&Bookmarks|&Set";
constexpr std::string_view GoToBookmark = "&Bookmarks|&Go To";
constexpr std::string_view ClearBookmark = "&Bookmarks|&Clear";
// Indexed by bookmark number; the '&' makes the digit the row's mnemonic.
constexpr std::string_view DigitCaptions[] = {"&0", "&1", "&2", "&3", "&4", "&5", "&6", "&7", "&8", "&9"};

template <int Index>
bool BookmarkIsSet(THexEditor& editor) {
  // A negative offset from BookmarkOffset means the bookmark has none, which disables its Go To
  // row.
  return BookmarkOffset(editor, Index) >= 0;
}
// Cleared also when its line is past the end, which it shows.
template <int Index>
bool BookmarkIsMarked(THexEditor& editor) {
  // Reads the raw marker rather than BookmarkOffset, so Clear stays enabled for a marker that Go
  // To cannot reach.
  return editor.Markers()[Index] >= 0;
}
// The bookmark's offset beside its number.
template <int Index>
std::string GoToBookmarkCaption(THexEditor& editor) {
  std::string caption(DigitCaptions[Index]);
  // An unset bookmark keeps the bare digit; a set one gets three spaces and its offset as
  // OffsetText writes it.
  if (const int offset = BookmarkOffset(editor, Index); offset >= 0) caption += "   " + OffsetText(offset);
  return caption;
}

// The control takes both keys itself: the menu shows them.
template <int Index>
constexpr TCommandInfo SetBookmarkRow() {
  // '0' + Index is the digit key's own code, so bookmark 4 takes Ctrl+Shift+4; setting one needs a
  // byte to mark.
  return {.Id = cmBookmarkSetFirst + Index, .Menu = SetBookmark, .Caption = DigitCaptions[Index],
          .Shortcut = {TShiftState::Ctrl | TShiftState::Shift, '0' + Index, /*ControlsOwn=*/true},
          .EnabledWhen = HasData, .Action = [](TCommandWindow& w) { w.Bookmarks().Set(Index); }};
}
template <int Index>
constexpr TCommandInfo GoToBookmarkRow() {
  // Ctrl plus the digit goes to the bookmark, and CaptionNow replaces the bare digit with one
  // showing the current offset.
  return {.Id = cmBookmarkGoFirst + Index, .Menu = GoToBookmark, .Caption = DigitCaptions[Index],
          .Shortcut = {TShiftState::Ctrl, '0' + Index, /*ControlsOwn=*/true}, .EnabledWhen = BookmarkIsSet<Index>,
          .Action = [](TCommandWindow& w) { w.Bookmarks().GoTo(Index); }, .CaptionNow = GoToBookmarkCaption<Index>};
}
template <int Index>
constexpr TCommandInfo ClearBookmarkRow() {
  // Clearing has no shortcut of its own and is enabled by the marker itself.
  return {.Id = cmBookmarkClearFirst + Index, .Menu = ClearBookmark, .Caption = DigitCaptions[Index],
          .EnabledWhen = BookmarkIsMarked<Index>, .Action = [](TCommandWindow& w) { w.Bookmarks().Clear(Index); }};
}

// Menu paths: '|' separates a top menu from its submenu, and '&' marks each level's mnemonic.
constexpr std::string_view File = "&File";
constexpr std::string_view Edit = "&Edit";
constexpr std::string_view CopyAs = "&Edit|Copy A&s";
constexpr std::string_view Help = "&Help";
constexpr std::string_view View = "&View";
constexpr std::string_view BytesPerLine = "&View|&Bytes per Line";
constexpr std::string_view CharacterSet = "&View|&Character Set";
constexpr std::string_view Offsets = "&View|&Offsets";
constexpr std::string_view Caret = "&View|C&aret";
constexpr std::string_view Bookmarks = "&Bookmarks";
constexpr std::string_view Tools = "&Tools";
// Choice is given to rows of which one per submenu is checked, Mark to rows checked on their own.
constexpr auto Choice = TCheckStyle::Choice;
constexpr auto Mark = TCheckStyle::Mark;

// FindCommand returns the first row with a matching Id, so with a repeated Id the later row would
// never be found. Rows without EnabledWhen are always enabled and rows without CheckedWhen never
// checked: Paste has no EnabledWhen, and Paste itself tells the user when the clipboard holds
// nothing. Cut needs both CanCopy and CanDelete; Close and New both call Session().New().
constexpr TCommandInfo kCommands[] = {
    {.Id = cmNew, .Menu = File, .Caption = "&New", .Shortcut = Ctrl('N'),
     .Action = [](TCommandWindow& w) { w.Session().New(); }},
    {.Id = cmOpen, .Menu = File, .Caption = "&Open...", .Shortcut = Ctrl('O'),
     .Action = [](TCommandWindow& w) { w.Session().OpenChosen(); }},
    {.Id = cmSave, .Menu = File, .Caption = "&Save", .Shortcut = Ctrl('S'), .EnabledWhen = HasSomethingToSave,
     .Action = [](TCommandWindow& w) { w.Session().Save(); }},
    {.Id = cmSaveAs, .Menu = File, .Caption = "Save &As...",
     .Shortcut = {TShiftState::Ctrl | TShiftState::Shift, 'S'}, .EnabledWhen = HasSomethingToSave,
     .Action = [](TCommandWindow& w) { w.Session().SaveAs(); }},
    {.Id = cmRevert, .Menu = File, .Caption = "&Revert", .EnabledWhen = HasFile,
     .Action = [](TCommandWindow& w) { w.Session().Revert(); }},
    // Closing leaves the window with an empty untitled document, as New does.
    {.Id = cmClose, .Menu = File, .Caption = "&Close", .Shortcut = Ctrl('W'),
     .Action = [](TCommandWindow& w) { w.Session().New(); }},
    // The recent files: the window shows only the entries it has.
    {.Id = cmRecentFirst + 0, .Menu = File, .Caption = "&1", .Action = OpenRecent<0>},
    {.Id = cmRecentFirst + 1, .Menu = File, .Caption = "&2", .Action = OpenRecent<1>},
    {.Id = cmRecentFirst + 2, .Menu = File, .Caption = "&3", .Action = OpenRecent<2>},
    {.Id = cmRecentFirst + 3, .Menu = File, .Caption = "&4", .Action = OpenRecent<3>},
    {.Id = cmRecentFirst + 4, .Menu = File, .Caption = "&5", .Action = OpenRecent<4>},
    {.Id = cmRecentFirst + 5, .Menu = File, .Caption = "&6", .Action = OpenRecent<5>},
    {.Id = cmRecentFirst + 6, .Menu = File, .Caption = "&7", .Action = OpenRecent<6>},
    {.Id = cmRecentFirst + 7, .Menu = File, .Caption = "&8", .Action = OpenRecent<7>},
    {.Id = cmExit, .Menu = File, .Caption = "E&xit", .SeparatorBefore = true,
     .Action = [](TCommandWindow& w) { w.Close(); }},

    {.Id = cmUndo, .Menu = Edit, .Caption = "&Undo", .Shortcut = Ctrl('Z'),
     .EnabledWhen = [](THexEditor& e) { return CanUndoEdit(e); },
     .Action = [](TCommandWindow& w) { UndoEdit(w.Editor()); },
     .CaptionNow = [](THexEditor& e) { return UndoCommandText(CanUndoEdit(e), UndoDescriptionOf(e)); }},
    {.Id = cmRedo, .Menu = Edit, .Caption = "&Redo", .Shortcut = Ctrl('Y'),
     .EnabledWhen = [](THexEditor& e) { return CanRedoEdit(e); },
     .Action = [](TCommandWindow& w) { RedoEdit(w.Editor()); }},
    {.Id = cmCut, .Menu = Edit, .Caption = "Cu&t", .Shortcut = Ctrl('X'), .SecondShortcut = Shift(vk::Delete),
     .SeparatorBefore = true, .EnabledWhen = [](THexEditor& e) { return CanCopy(e) && CanDelete(e); },
     .Action = [](TCommandWindow& w) { w.Clipboard().Cut(); }},
    {.Id = cmCopy, .Menu = Edit, .Caption = "&Copy", .Shortcut = Ctrl('C'), .SecondShortcut = Ctrl(vk::Insert),
     .EnabledWhen = [](THexEditor& e) { return CanCopy(e); },
     .Action = [](TCommandWindow& w) { w.Clipboard().Copy(std::nullopt); }},
    {.Id = cmCopyAsHex, .Menu = CopyAs, .Caption = "&Hex Text", .EnabledWhen = [](THexEditor& e) { return CanCopy(e); },
     .Action = [](TCommandWindow& w) { w.Clipboard().Copy(tfHex); }},
    {.Id = cmCopyAsCArray, .Menu = CopyAs, .Caption = "&C Array",
     .EnabledWhen = [](THexEditor& e) { return CanCopy(e); }, .Action = [](TCommandWindow& w) { w.Clipboard().Copy(tfCArray); }},
    {.Id = cmCopyAsBase64, .Menu = CopyAs, .Caption = "&Base64",
     .EnabledWhen = [](THexEditor& e) { return CanCopy(e); }, .Action = [](TCommandWindow& w) { w.Clipboard().Copy(tfBase64); }},
    {.Id = cmPaste, .Menu = Edit, .Caption = "&Paste", .Shortcut = Ctrl('V'), .SecondShortcut = Shift(vk::Insert),
     .Action = [](TCommandWindow& w) { w.Clipboard().Paste(); }},
    {.Id = cmDelete, .Menu = Edit, .Caption = "&Delete", .Shortcut = {TShiftState::None, vk::Delete},
     .EnabledWhen = [](THexEditor& e) { return CanDelete(e); },
     .Action = [](TCommandWindow& w) { w.Editor().DeleteSelection(); }},
    {.Id = cmSelectAll, .Menu = Edit, .Caption = "Select &All", .Shortcut = Ctrl('A'), .SeparatorBefore = true,
     .EnabledWhen = HasData, .Action = SelectAll},
    {.Id = cmSelectBlock, .Menu = Edit, .Caption = "Select &Block...", .Shortcut = Ctrl('B'), .EnabledWhen = HasData,
     .Action = [](TCommandWindow& w) { w.Selection().SelectBlock(); }},
    {.Id = cmFillSelection, .Menu = Edit, .Caption = "F&ill Selection...",
     .EnabledWhen = [](THexEditor& e) { return e.SelLength() > 0; },
     .Action = [](TCommandWindow& w) { w.Selection().Fill(); }},
    // Enabled also where inserting is refused, so that the user learns why.
    {.Id = cmInsertBytes, .Menu = Edit, .Caption = "Insert B&ytes...",
     .Action = [](TCommandWindow& w) { w.Selection().InsertBytes(); }},
    {.Id = cmFind, .Menu = Edit, .Caption = "&Find...", .Shortcut = Ctrl('F'), .SeparatorBefore = true,
     .EnabledWhen = HasData, .Action = [](TCommandWindow& w) { w.Find(); }},
    {.Id = cmFindNext, .Menu = Edit, .Caption = "Find &Next", .Shortcut = {TShiftState::None, KeyF1 + 2},
     .EnabledWhen = HasData, .Action = [](TCommandWindow& w) { w.FindNext(); }},
    {.Id = cmFindPrevious, .Menu = Edit, .Caption = "Find Pre&vious",
     .Shortcut = {TShiftState::Shift, KeyF1 + 2}, .EnabledWhen = HasData,
     .Action = [](TCommandWindow& w) { w.FindPrevious(); }},
    {.Id = cmFindAll, .Menu = Edit, .Caption = "Find A&ll...",
     .Shortcut = {TShiftState::Ctrl | TShiftState::Shift, 'F'}, .EnabledWhen = HasData,
     .Action = [](TCommandWindow& w) { w.FindAll(); }},
    {.Id = cmReplace, .Menu = Edit, .Caption = "R&eplace...", .Shortcut = Ctrl('H'), .EnabledWhen = HasData,
     .Action = [](TCommandWindow& w) { w.Replace(); }},
    {.Id = cmGoTo, .Menu = Edit, .Caption = "&Go To...", .Shortcut = Ctrl('G'), .EnabledWhen = HasData,
     .Action = [](TCommandWindow& w) { w.View().GoTo(); }},

    {.Id = cmBytesPerLine8, .Menu = BytesPerLine, .Caption = "&8", .Check = Choice,
     .CheckedWhen = Is<&THexEditor::BytesPerLine, 8>, .Action = SetTo<&THexEditor::SetBytesPerLine, 8>},
    {.Id = cmBytesPerLine16, .Menu = BytesPerLine, .Caption = "&16", .Check = Choice,
     .CheckedWhen = Is<&THexEditor::BytesPerLine, 16>, .Action = SetTo<&THexEditor::SetBytesPerLine, 16>},
    {.Id = cmBytesPerLine32, .Menu = BytesPerLine, .Caption = "&32", .Check = Choice,
     .CheckedWhen = Is<&THexEditor::BytesPerLine, 32>, .Action = SetTo<&THexEditor::SetBytesPerLine, 32>},
    {.Id = cmBytesPerLineCustom, .Menu = BytesPerLine, .Caption = "&Custom...", .Check = Choice,
     .CheckedWhen = CustomBytesPerLine, .Action = [](TCommandWindow& w) { w.View().AskBytesPerLine(); }},

    {.Id = cmTranslationFirst + 0, .Menu = CharacterSet, .Caption = "&ANSI (Windows)", .Check = Choice,
     .CheckedWhen = Is<&THexEditor::Translation, ttAnsi>, .Action = SetTo<&THexEditor::SetTranslation, ttAnsi>},
    {.Id = cmTranslationFirst + 1, .Menu = CharacterSet, .Caption = "&OEM (DOS)", .Check = Choice,
     .CheckedWhen = Is<&THexEditor::Translation, ttDos8>, .Action = SetTo<&THexEditor::SetTranslation, ttDos8>},
    {.Id = cmTranslationFirst + 2, .Menu = CharacterSet, .Caption = "&7-bit ASCII", .Check = Choice,
     .CheckedWhen = Is<&THexEditor::Translation, ttASCII>, .Action = SetTo<&THexEditor::SetTranslation, ttASCII>},
    {.Id = cmTranslationFirst + 3, .Menu = CharacterSet, .Caption = "&Macintosh", .Check = Choice,
     .CheckedWhen = Is<&THexEditor::Translation, ttMac>, .Action = SetTo<&THexEditor::SetTranslation, ttMac>},
    {.Id = cmTranslationFirst + 4, .Menu = CharacterSet, .Caption = "&EBCDIC", .Check = Choice,
     .CheckedWhen = Is<&THexEditor::Translation, ttEBCDIC>, .Action = SetTo<&THexEditor::SetTranslation, ttEBCDIC>},

    {.Id = cmOffsetFirst + 0, .Menu = Offsets, .Caption = "&Hexadecimal", .Check = Choice,
     .CheckedWhen = Is<&THexEditor::OffsetDisplay, odHex>, .Action = SetTo<&THexEditor::SetOffsetDisplay, odHex>},
    {.Id = cmOffsetFirst + 1, .Menu = Offsets, .Caption = "&Decimal", .Check = Choice,
     .CheckedWhen = Is<&THexEditor::OffsetDisplay, odDec>, .Action = SetTo<&THexEditor::SetOffsetDisplay, odDec>},
    {.Id = cmOffsetFirst + 2, .Menu = Offsets, .Caption = "&Octal", .Check = Choice,
     .CheckedWhen = Is<&THexEditor::OffsetDisplay, odOctal>,
     .Action = SetTo<&THexEditor::SetOffsetDisplay, odOctal>},
    {.Id = cmOffsetFirst + 3, .Menu = Offsets, .Caption = "&None", .Check = Choice,
     .CheckedWhen = Is<&THexEditor::OffsetDisplay, odNone>, .Action = SetTo<&THexEditor::SetOffsetDisplay, odNone>},

    {.Id = cmCaretFirst + 0, .Menu = Caret, .Caption = "&Block", .Check = Choice,
     .CheckedWhen = Is<&THexEditor::CaretStyle, csFull>, .Action = ChooseCaretStyle<csFull>},
    {.Id = cmCaretFirst + 1, .Menu = Caret, .Caption = "&Vertical Line", .Check = Choice,
     .CheckedWhen = Is<&THexEditor::CaretStyle, csLeftLine>, .Action = ChooseCaretStyle<csLeftLine>},
    {.Id = cmCaretFirst + 2, .Menu = Caret, .Caption = "&Underline", .Check = Choice,
     .CheckedWhen = Is<&THexEditor::CaretStyle, csBottomLine>, .Action = ChooseCaretStyle<csBottomLine>},
    {.Id = cmCaretAutomatic, .Menu = Caret, .Caption = "&Automatic (by Mode)", .SeparatorBefore = true,
     .Check = Mark, .CheckedWhen = Is<&THexEditor::AutoCaretMode, true>,
     .Action = SetTo<&THexEditor::SetAutoCaretMode, true>},

    {.Id = cmMarkerColumn, .Menu = View, .Caption = "&Marker Column", .SeparatorBefore = true, .Check = Mark,
     .CheckedWhen = Is<&THexEditor::ShowMarkerColumn, true>,
     .Action = [](TCommandWindow& w) { w.Editor().SetShowMarkerColumn(!w.Editor().ShowMarkerColumn()); }},
    {.Id = cmSwapNibbles, .Menu = View, .Caption = "&Swap Nibbles", .Check = Mark,
     .CheckedWhen = Is<&THexEditor::SwapNibbles, true>,
     .Action = [](TCommandWindow& w) { w.Editor().SetSwapNibbles(!w.Editor().SwapNibbles()); }},
    {.Id = cmInsertMode, .Menu = View, .Caption = "&Insert Mode",
     .Shortcut = {TShiftState::None, vk::Insert, /*ControlsOwn=*/true}, .Check = Mark,
     .CheckedWhen = Is<&THexEditor::InsertModeActive, true>,
     .Action = [](TCommandWindow& w) { w.Editor().ToggleInsertMode(); }},

    SetBookmarkRow<0>(), SetBookmarkRow<1>(), SetBookmarkRow<2>(), SetBookmarkRow<3>(), SetBookmarkRow<4>(),
    SetBookmarkRow<5>(), SetBookmarkRow<6>(), SetBookmarkRow<7>(), SetBookmarkRow<8>(), SetBookmarkRow<9>(),
    GoToBookmarkRow<0>(), GoToBookmarkRow<1>(), GoToBookmarkRow<2>(), GoToBookmarkRow<3>(), GoToBookmarkRow<4>(),
    GoToBookmarkRow<5>(), GoToBookmarkRow<6>(), GoToBookmarkRow<7>(), GoToBookmarkRow<8>(), GoToBookmarkRow<9>(),
    ClearBookmarkRow<0>(), ClearBookmarkRow<1>(), ClearBookmarkRow<2>(), ClearBookmarkRow<3>(), ClearBookmarkRow<4>(),
    ClearBookmarkRow<5>(), ClearBookmarkRow<6>(), ClearBookmarkRow<7>(), ClearBookmarkRow<8>(), ClearBookmarkRow<9>(),
    {.Id = cmClearAllBookmarks, .Menu = Bookmarks, .Caption = "Clear &All", .SeparatorBefore = true,
     .Action = [](TCommandWindow& w) { w.Bookmarks().ClearAll(); }},
    {.Id = cmBookmarkList, .Menu = Bookmarks, .Caption = "&List...",
     .Action = [](TCommandWindow& w) { w.Bookmarks().ShowList(); }},

    {.Id = cmChecksums, .Menu = Tools, .Caption = "&Checksums...",
     .Shortcut = {TShiftState::Ctrl | TShiftState::Shift, 'H'}, .EnabledWhen = HasData,
     .Action = [](TCommandWindow& w) { w.View().ShowChecksums(); }},
    // The window, which owns the inspector, checks it.
    {.Id = cmDataInspector, .Menu = View, .Caption = "&Data Inspector",
     .Action = [](TCommandWindow& w) { w.ToggleInspector(); }},

    {.Id = cmAbout, .Menu = Help, .Caption = "&About Hex Editor...", .Action = [](TCommandWindow& w) { w.About(); }},
};

}  // namespace

// The table is static, so the span stays valid for the whole run of the program.
std::span<const TCommandInfo> Commands() { return kCommands; }

// A linear search by Id; nullptr when no row has it.
const TCommandInfo* FindCommand(int id) {
  const auto found = std::ranges::find(kCommands, id, &TCommandInfo::Id);
  return found == std::end(kCommands) ? nullptr : found;
}

std::string ShortcutText(const TCommandKey& key) {
  // A zero key means the row has no shortcut, so the caption gets no tab either.
  if (key.Key == 0) return {};
  std::string text;
  // Modifiers always come in the order Ctrl, Shift, Alt: Ctrl+Shift with 'S' gives "Ctrl+Shift+S",
  // and Ctrl+Shift with '4' gives "Ctrl+Shift+4".
  if (HasFlag(key.Modifiers, TShiftState::Ctrl)) text += "Ctrl+";
  if (HasFlag(key.Modifiers, TShiftState::Shift)) text += "Shift+";
  if (HasFlag(key.Modifiers, TShiftState::Alt)) text += "Alt+";
  // The twelve codes from KeyF1 are F1 to F12: Shift with KeyF1 + 2 gives "Shift+F3".
  if (key.Key >= KeyF1 && key.Key < KeyF1 + 12) return text + "F" + std::to_string(key.Key - KeyF1 + 1);
  // Insert and Delete get short names: Ctrl with vk::Insert gives "Ctrl+Ins".
  if (key.Key == vk::Insert) return text + "Ins";
  if (key.Key == vk::Delete) return text + "Del";
  // Letters and digits are their own key codes.
  return text + static_cast<char>(key.Key);
}

namespace {

std::string WithShortcut(std::string caption, const TCommandKey& key) {
  if (key.Key != 0) {
    // A tab separates the caption from its shortcut text.
    caption += '\t';
    caption += ShortcutText(key);
  }
  return caption;
}

}  // namespace

std::string MenuCaption(const TCommandInfo& command) {
  // Only the first shortcut is written, so Cut's caption names Ctrl+X but not Shift+Del.
  return WithShortcut(std::string(command.Caption), command.Shortcut);
}

std::string MenuCaption(const TCommandInfo& command, THexEditor& editor) {
  // A live caption keeps the row's shortcut: Undo's caption comes from UndoCommandText but still
  // ends with Ctrl+Z.
  return command.CaptionNow ? WithShortcut(command.CaptionNow(editor), command.Shortcut) : MenuCaption(command);
}

bool IsEnabled(const TCommandInfo& command, THexEditor& editor) {
  // A row without EnabledWhen is always enabled.
  return !command.EnabledWhen || command.EnabledWhen(editor);
}

bool IsChecked(const TCommandInfo& command, THexEditor& editor) {
  // A row without CheckedWhen is never checked.
  return command.CheckedWhen && command.CheckedWhen(editor);
}
