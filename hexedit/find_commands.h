// Find, Find Next and Previous, Replace and Replace All: what each does to
// the control and what it tells the user. The dialogs that collect the
// options are the window's; everything after them is here.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "hexedit/chunked_search.h"
#include "hexedit/program_ui.h"
#include "hexedit/search_pattern.h"

class THexEditor;

struct TFindOptions {
  std::string Text;  // UTF-8, as typed
  TPatternKind Kind = TPatternKind::pkText;
  bool IgnoreCase = false;
  TNumberFormat Number;  // integers and floats
  // Only matches wholly within the selection. The selection a search begins
  // in stays its range while the matches found in it are selected in turn,
  // or while nothing is selected; selecting other bytes starts a new range.
  bool InSelection = false;
};

struct TReplaceOptions {
  TFindOptions Find;
  std::string With;  // UTF-8, read as Find.Kind says
};

// Find All lists the offsets of this many matches at most and counts the
// rest, so that a one-byte pattern in a file of 2 GiB takes 400 KiB of
// offsets, not 8 GiB, and the list stays one a person can page through.
constexpr std::size_t MaxListedMatches = 100000;

// The buttons of the Replace dialog besides Close.
enum class TReplaceAction : std::uint8_t { FindNext, Replace, ReplaceAll };

// The bytes the user asks for: text becomes ANSI (a character the page
// lacks is refused with its position), other kinds are parsed.
TSearchPattern PatternOf(const TFindOptions& options);
// What is wrong with the options of the Find dialog, or nothing.
std::string FindOptionsError(const TFindOptions& options);
// The same for the Replace dialog: its pattern, then its replacement.
std::string ReplaceOptionsError(const TReplaceOptions& options);

class TFindCommands {
 public:
  TFindCommands(THexEditor& editor, TProgramUi& ui) : FEditor(editor), FUi(ui) {}

  // What was searched for and replaced last, offered again by the dialogs.
  const std::optional<TFindOptions>& LastFind() const { return FLastFind; }
  const std::optional<TReplaceOptions>& LastReplace() const { return FLastReplace; }
  // The Replace dialog's starting values: the last replacement, or the last search.
  TReplaceOptions ReplaceDefaults() const;

  // Searches from the selection (after its first byte) or the caret, in the
  // direction, continuing from the other end; a match is selected, exactly
  // its bytes, in either mode. From, when given, is where a match may begin.
  void Search(const TFindOptions& options, TSearchDirection direction, std::optional<int> from = {});
  // Every match from the start of the document or the selection, the
  // overlapping ones too (each place Find Next stops), counted in one pass
  // with progress; the list of their offsets is offered, and the match of
  // the row chosen is selected. Stopped, it leaves the selection as it was.
  void FindAll(const TFindOptions& options);
  // False without a previous search: the window then asks for one.
  bool FindNext();
  bool FindPrevious();
  // What the Replace dialog held when it closed, offered next time.
  void Remember(const TReplaceOptions& options) { FLastReplace = options; }
  // One press of a Replace dialog button; a failure is told, not raised.
  void Act(const TReplaceOptions& options, TReplaceAction action);
  // Replaces the selection when it is a match, then finds the next one; the
  // first press only finds.
  void ReplaceOnce(const TReplaceOptions& options);
  // Replaces every match from the start, left to right, none overlapping,
  // as one undo step, or changes nothing: when it fails midway the document
  // is as before, and the user is told why.
  void ReplaceAll(const TReplaceOptions& options);

 private:
  struct TRange {
    int First = 0;
    int Last = 0;
  };
  // Keeps the request to the selection when the options say so; fresh when
  // the range was taken from the selection now. False, having told the user,
  // when there is no selection to search within.
  bool KeepToScope(const TFindOptions& options, TSearchRequest& request, bool& fresh);
  void Select(int position, std::size_t length, bool inScope);

  THexEditor& FEditor;
  TProgramUi& FUi;
  std::optional<TFindOptions> FLastFind;
  std::optional<TReplaceOptions> FLastReplace;
  // The range a search within the selection keeps to, and its match last selected.
  std::optional<TRange> FScope;
  std::optional<TRange> FScopeMatch;
};
