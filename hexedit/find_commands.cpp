/*
 * Runs Find, Find Next and Previous, Find All and Replace against the control. Typed options
 * become a search request, and KeepToScope narrows it to a remembered range when the search is
 * within the selection. Each search runs under FUi.RunBusy and ends by selecting exactly the match
 * found. A match found within that range is remembered, so that the next search keeps to the range
 * instead of taking the match as a new selection. The last Find and Replace options are kept, both
 * for Find Next and Previous and for the Replace dialog's defaults.
 */
#include "hexedit/find_commands.h"

#include <algorithm>

#include "hexedit/ansi_text.h"
#include "hexedit/editing_commands.h"
#include "hexedit/goto_offset.h"
#include "hexedit/replace.h"
#include "hexedit/window_texts.h"
#include "hexeditor/hexeditor.h"

namespace {

// Text is searched for as the ANSI bytes the control's translations start from.
TSearchPattern ParseTyped(const std::string& text, const TFindOptions& options) {
  // Patterns other than text are parsed from the typed string directly; text is first converted,
  // and text with no ANSI form gives an empty pattern that carries the conversion's error.
  if (options.Kind != TPatternKind::pkText) return ParseSearchPattern(text, options.Kind, options.Number);
  const TAnsiText ansi = AnsiFromUtf8(text);
  if (!ansi.Valid()) return {{}, ansi.Error};
  return ParseSearchPattern(ansi.Text, options.Kind, options.Number);
}

// The replacement as typed; nothing typed deletes the matches.
TSearchPattern ReplacementOf(const TReplaceOptions& options) {
  // An empty field gives an empty pattern with no error, so the matches are replaced by zero
  // bytes.
  if (options.With.empty()) return {};
  TSearchPattern replacement = ParseTyped(options.With, options.Find);
  // The prefix tells the user which of the two fields the error belongs to.
  if (!replacement.Valid()) replacement.Error = "Replace with: " + replacement.Error;
  return replacement;
}

TSearchRequest RequestOf(const TFindOptions& options) {
  TSearchRequest request;
  request.Pattern = PatternOf(options).Bytes;
  // Case is ignored, and bytes go through the control's translation, only when the pattern is
  // text.
  request.IgnoreCase = options.IgnoreCase && options.Kind == TPatternKind::pkText;
  request.Translate = options.Kind == TPatternKind::pkText;
  return request;
}

// The bytes that replace each match, or why none may.
struct TReplacementFor {
  std::vector<std::uint8_t> Bytes;
  std::string Refusal;
};
TReplacementFor ReplacementFor(THexEditor& editor, const TReplaceOptions& options, const TSearchRequest& request) {
  const TSearchPattern typed = ReplacementOf(options);
  if (!typed.Valid()) return {{}, typed.Error};
  // ReplacementBytes is given the search's translate flag; ReplaceRefusal then judges the pattern
  // and replacement lengths, and an empty Refusal means the replacement may be made.
  TReplacementFor replacement{ReplacementBytes(editor, typed.Bytes, request.Translate), {}};
  replacement.Refusal = ReplaceRefusal(editor, request.Pattern.size(), replacement.Bytes.size());
  return replacement;
}

std::string Described(const TFindOptions& options) {
  return PatternDescription(options.Text, options.Kind, options.Number) +
         (options.InSelection ? " in the selection" : "");
}

std::string CannotFind(const TFindOptions& options) { return "Cannot find " + Described(options) + "."; }

// Rounds up to whole MiB: 1 byte gives 1 MiB, and 1048577 bytes gives 2 MiB.
std::string MiB(std::int64_t bytes) { return std::to_string((bytes + 1024 * 1024 - 1) / (1024 * 1024)) + " MiB"; }

}  // namespace

TSearchPattern PatternOf(const TFindOptions& options) { return ParseTyped(options.Text, options); }

std::string FindOptionsError(const TFindOptions& options) { return PatternOf(options).Error; }

std::string ReplaceOptionsError(const TReplaceOptions& options) {
  const std::string error = FindOptionsError(options.Find);
  // The Find field is checked first; the replacement is checked only once the Find field parses.
  return error.empty() ? ReplacementOf(options).Error : error;
}

TReplaceOptions TFindCommands::ReplaceDefaults() const {
  // With no Replace yet, the dialog opens on what the last Find searched for.
  TReplaceOptions defaults = FLastReplace.value_or(TReplaceOptions{});
  if (!FLastReplace && FLastFind) defaults.Find = *FLastFind;
  return defaults;
}

bool TFindCommands::KeepToScope(const TFindOptions& options, TSearchRequest& request, bool& fresh) {
  THexEditor& editor = FEditor;
  fresh = false;
  // Searching the whole file forgets any remembered range and match.
  if (!options.InSelection) {
    FScope.reset();
    FScopeMatch.reset();
    return true;
  }
  // A selection that is exactly the last match found in the range is not a new range, so Find Next
  // goes on within the old range instead of narrowing to the match.
  const bool onLastMatch = FScopeMatch && editor.SelLength() > 0 && editor.SelStart() == FScopeMatch->First &&
                           editor.SelEnd() == FScopeMatch->Last;
  // Any other non-empty selection becomes the range, and fresh tells the caller to begin at its
  // edge.
  if (editor.SelLength() > 0 && !onLastMatch) {
    FScope = TRange{editor.SelStart(), editor.SelEnd()};
    FScopeMatch.reset();
    fresh = true;
  }
  // A range whose bytes were all replaced by nothing holds nothing to search.
  if (!FScope || FScope->First >= editor.DataSize() || FScope->Last < FScope->First) {
    FScope.reset();
    FUi.Tell(TNotice::Refusal, "Select the bytes to search within first.");
    return false;
  }
  request.ScopeFirst = FScope->First;
  // Clamped to the last byte, since replacements may have made the document shorter than the
  // remembered end.
  request.ScopeLast = std::min(FScope->Last, editor.DataSize() - 1);
  return true;
}

void TFindCommands::Select(int position, std::size_t length, bool inScope) {
  // Exactly the match in either mode, so that Copy, Cut, Replace and the
  // checksums take its bytes and no other.
  const int last = position + static_cast<int>(length) - 1;
  FEditor.SelectRange(position, last);
  // Remembered so that KeepToScope can tell this match apart from a new selection.
  if (inScope) FScopeMatch = TRange{position, last};
}

void TFindCommands::Search(const TFindOptions& options, TSearchDirection direction, std::optional<int> from) {
  FLastFind = options;
  THexEditor& editor = FEditor;
  TSearchRequest request = RequestOf(options);
  // An empty pattern or an empty document does nothing, though the options are already kept for
  // Find Next.
  if (request.Pattern.empty() || editor.DataSize() <= 0) return;
  bool fresh = false;
  if (!KeepToScope(options, request, fresh)) return;
  const bool forward = direction == TSearchDirection::Forward;
  const int length = static_cast<int>(request.Pattern.size());
  // After a match, the next one may begin on the match's second byte, the
  // previous one anywhere before its first; a range just taken from the
  // selection is searched from its own end.
  const int here = editor.SelLength() > 0 ? editor.SelStart() : editor.CaretPosition();
  // A fresh range is searched forward from its first byte, or backward from the last start where a
  // whole match fits: a range of 0..15 with a 4-byte pattern starts at 12. An explicit from comes
  // next. Otherwise, with a match selected at 100, forward starts at 101 and backward at 99; with
  // only the caret at 100, forward starts at 100 itself.
  request.StartPos = fresh     ? (forward ? request.ScopeFirst : request.ScopeLast - length + 1)
                     : from    ? *from
                     : forward ? here + (editor.SelLength() > 0 ? 1 : 0)
                               : here - 1;

  TWrappedSearch search;
  FUi.RunBusy("Searching", [&](const TKeepGoing& keepGoing) {
    // Wrapped reports whether the search went past one end and continued from the other.
    search = SearchWrapping(editor, request, direction, DefaultSearchChunk, keepGoing);
  });
  switch (search.Outcome.Status) {
    case TSearchStatus::Found: {
      const std::string where = options.InSelection ? "selection" : "file";
      const std::string wrapped = !search.Wrapped ? ""
                                  : forward       ? "Passed the end of the " + where + "; continued from the start. "
                                                  : "Passed the start of the " + where + "; continued from the end. ";
      FUi.ShowStatus(wrapped + "Found at " + OffsetText(search.Outcome.Position) + ".");
      Select(search.Outcome.Position, request.Pattern.size(), options.InSelection);
      break;
    }
    case TSearchStatus::NotFound:
      // The status line is cleared so that an older "Found at" text does not stay beside the
      // message.
      FUi.ShowStatus({});
      FUi.Tell(TNotice::Information, CannotFind(options));
      break;
    case TSearchStatus::Cancelled:
      FUi.ShowStatus("Search stopped.");
      break;
  }
}

void TFindCommands::FindAll(const TFindOptions& options) {
  FLastFind = options;
  TSearchRequest request = RequestOf(options);
  if (request.Pattern.empty() || FEditor.DataSize() <= 0) return;
  bool fresh = false;
  if (!KeepToScope(options, request, fresh)) return;
  request.StartPos = request.ScopeFirst;
  std::vector<int> listed;
  std::int64_t count = 0;
  TSearchStatus status = TSearchStatus::NotFound;
  FUi.RunBusy("Finding all", [&](const TKeepGoing& keepGoing) {
    // Matches come in batches; only the first MaxListedMatches are kept for the list, but every
    // match is counted.
    status = ForEachMatch(FEditor, request, 1, DefaultSearchChunk, keepGoing, [&](const std::vector<int>& found) {
      // room never goes below zero: with 3 places left and a batch of 10, 3 are listed and all 10
      // are counted.
      const std::size_t room = MaxListedMatches - std::min(MaxListedMatches, listed.size());
      listed.insert(listed.end(), found.begin(),
                    found.begin() + static_cast<std::ptrdiff_t>(std::min(room, found.size())));
      count += static_cast<std::int64_t>(found.size());
    });
  });
  if (status == TSearchStatus::Cancelled) {
    FUi.ShowStatus("Find All stopped.");
    return;
  }
  if (count == 0) {
    FUi.ShowStatus({});
    FUi.Tell(TNotice::Information, CannotFind(options));
    return;
  }
  const std::string found = OccurrenceCount(static_cast<std::size_t>(count)) + " of " + Described(options) + ".";
  FUi.ShowStatus("Found " + found);
  const std::string more = static_cast<std::size_t>(count) > listed.size()
                               ? " The list shows the first " + std::to_string(listed.size()) + "."
                               : "";
  const auto chosen = FUi.ChooseFromList({.Title = "Find All",
                                          .Heading = "Found " + found + more,
                                          .RowCount = listed.size(),
                                          .Row = [&](std::size_t row) { return OffsetText(listed[row]); },
                                          .OkCaption = "&Select"},
                                         {});
  // A cancelled list, or a row past its end, selects nothing.
  if (!chosen || *chosen >= listed.size()) return;
  Select(listed[*chosen], request.Pattern.size(), options.InSelection);
  // Rows are counted from 1 for the user.
  FUi.ShowStatus("Match " + std::to_string(*chosen + 1) + " of " + std::to_string(count) + ", at " +
                 OffsetText(listed[*chosen]) + ".");
}

bool TFindCommands::FindNext() {
  if (!FLastFind) return false;
  Search(*FLastFind, TSearchDirection::Forward);
  return true;
}

bool TFindCommands::FindPrevious() {
  if (!FLastFind) return false;
  Search(*FLastFind, TSearchDirection::Backward);
  return true;
}

void TFindCommands::Act(const TReplaceOptions& options, TReplaceAction action) {
  FLastReplace = options;
  // Replace's search options become Find Next's as well.
  FLastFind = options.Find;
  // The Replace dialog stays open: a failure is told here, and the dialog goes on.
  try {
    switch (action) {
      case TReplaceAction::FindNext:
        Search(options.Find, TSearchDirection::Forward);
        break;
      case TReplaceAction::Replace:
        ReplaceOnce(options);
        break;
      case TReplaceAction::ReplaceAll:
        ReplaceAll(options);
        break;
    }
  } catch (const std::exception& error) {
    // Each change of the control is whole, so the document is as before.
    FUi.ShowStatus({});
    FUi.Tell(TNotice::Failure, error.what());
  }
}

void TFindCommands::ReplaceOnce(const TReplaceOptions& options) {
  THexEditor& editor = FEditor;
  const TSearchRequest request = RequestOf(options.Find);
  // The first press finds a match; the next replaces it and finds the one after.
  if (!SelectionIsMatch(editor, request)) {
    Search(options.Find, TSearchDirection::Forward);
    return;
  }
  const TReplacementFor replacement = ReplacementFor(editor, options, request);
  if (!replacement.Refusal.empty()) {
    FUi.Tell(TNotice::Refusal, replacement.Refusal);
    return;
  }
  const int at = editor.SelStart();
  {
    // The scope closes before the search that follows, so only the replacement carries the name
    // Replace.
    const TNamedUndoSteps named(editor, "Replace");
    ReplaceSelectionWith(editor, replacement.Bytes);
  }
  // next is the first byte after the written bytes: replacing 4 bytes at 20 with 2 gives 22, so
  // the next match cannot begin inside what was just written.
  const int next = at + static_cast<int>(replacement.Bytes.size());
  // Replacing every byte by nothing leaves nothing to search.
  if (editor.DataSize() <= 0) return;
  if (options.Find.InSelection && FScope) {
    // The range grows or shrinks with the replacement; with nothing
    // selected the search goes on within it.
    FScope->Last += static_cast<int>(replacement.Bytes.size()) - static_cast<int>(request.Pattern.size());
    editor.SetSelStart(std::min(next, editor.DataSize() - 1));
  }
  // Given as from, the search starts right after the replacement; it is clamped to DataSize when
  // the replacement ended the data.
  Search(options.Find, TSearchDirection::Forward, std::min(next, editor.DataSize()));
}

void TFindCommands::ReplaceAll(const TReplaceOptions& options) {
  THexEditor& editor = FEditor;
  TSearchRequest request = RequestOf(options.Find);
  // The replacement is checked before any search, so a refused one costs no scan.
  const TReplacementFor replacement = ReplacementFor(editor, options, request);
  if (!replacement.Refusal.empty()) {
    FUi.Tell(TNotice::Refusal, replacement.Refusal);
    return;
  }
  bool fresh = false;
  if (!KeepToScope(options.Find, request, fresh)) return;
  // Every match is found before any byte changes, so a search stopped with Esc leaves the document
  // untouched.
  request.StartPos = request.ScopeFirst;
  TMatches matches;
  FUi.RunBusy("Searching", [&](const TKeepGoing& keepGoing) {
    matches = FindAllMatches(editor, request, DefaultSearchChunk, keepGoing);
  });
  if (matches.Status == TSearchStatus::Cancelled) {
    FUi.ShowStatus("Replace All stopped; nothing was replaced.");
    return;
  }
  if (matches.Positions.empty()) {
    FUi.ShowStatus({});
    FUi.Tell(TNotice::Information, CannotFind(options.Find));
    return;
  }
  const std::int64_t span = MatchSpan(matches.Positions, request.Pattern.size());
  // Past MaxReplaceStep, the user is told that Undo will come in parts and may cancel.
  if (span > MaxReplaceStep &&
      !FUi.Ask("The " + OccurrenceCount(matches.Positions.size()) + " lie across " + MiB(span) +
                   ", too much to undo in one step: Undo would take the replacements back in parts of " +
                   MiB(MaxReplaceStep) + ", one part at a time.\n\nReplace them all anyway?",
               "&Replace All", "Cancel", false))
    return;
  // Saved so that a failure that changed nothing can put the selection and caret back.
  const TSelection selected = editor.Selection();
  const int caret = editor.CaretPosition();
  try {
    // The keepGoing is ignored: once replacing begins, it runs to its end or fails.
    FUi.RunBusy("Replacing", [&](const TKeepGoing&) {
      ReplaceMatches(editor, matches.Positions, request.Pattern.size(), replacement.Bytes);
    });
  } catch (const EReplacedPartly& error) {
    FUi.ShowStatus("Replace All failed; part of the matches were replaced.");
    FUi.Tell(TNotice::Failure, error.what());
    return;
  } catch (const std::exception& error) {
    // The document is as before; so is what was selected.
    if (editor.DataSize() > 0 && selected.Length() > 0)
      editor.SelectRange(selected.Start, selected.End);
    else if (editor.DataSize() > 0)
      editor.SetSelStart(std::min(caret, editor.DataSize() - 1));
    const std::string failed = "Replace All failed; nothing was replaced.";
    FUi.ShowStatus(failed);
    FUi.Tell(TNotice::Failure, "Replace All could not replace the " + OccurrenceCount(matches.Positions.size()) +
                                   ", and the document is as it was.\n\n" + error.what());
    return;
  }
  if (FScope) {
    // The range holds the replacements now, and nothing is selected.
    const auto grown =
        static_cast<std::int64_t>(matches.Positions.size()) *
        (static_cast<std::int64_t>(replacement.Bytes.size()) - static_cast<std::int64_t>(request.Pattern.size()));
    FScope->Last = static_cast<int>(FScope->Last + grown);
    FScopeMatch.reset();
  }
  const std::string replaced = "Replaced " + OccurrenceCount(matches.Positions.size()) + ".";
  FUi.ShowStatus(replaced);
  FUi.Tell(TNotice::Information, replaced);
}
