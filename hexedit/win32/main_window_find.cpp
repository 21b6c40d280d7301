// Find, Find Next and Previous, Replace and Replace All in the main window.
#include <algorithm>

#include "hexedit/goto_offset.h"
#include "hexedit/replace.h"
#include "hexedit/search_pattern.h"
#include "hexedit/win32/main_window.h"
#include "hexedit/window_texts.h"
#include "platform/scope_exit.h"
#include "platform/system/win32/unicode.h"
#include "platform/win32/application.h"
#include "platform/win32/message_dialog.h"

namespace {

// Text is searched for as the ANSI bytes the control's translations start from.
std::string AnsiFromUtf8(const std::string& text) {
  const std::wstring wide = WideFromUtf8(text);
  const int length =
      ::WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string ansi(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), ansi.data(), length, nullptr, nullptr);
  return ansi;
}

TSearchPattern ParseTyped(const std::string& text, const TFindOptions& options) {
  return ParseSearchPattern(options.Kind == TPatternKind::pkText ? AnsiFromUtf8(text) : text, options.Kind,
                            options.Number);
}

TSearchPattern PatternOf(const TFindOptions& options) { return ParseTyped(options.Text, options); }

// The replacement as typed; nothing typed deletes the matches.
TSearchPattern ReplacementOf(const TReplaceOptions& options) {
  if (options.With.empty()) return {};
  TSearchPattern replacement = ParseTyped(options.With, options.Find);
  if (!replacement.Valid()) replacement.Error = "Replace with: " + replacement.Error;
  return replacement;
}

TSearchRequest RequestOf(const TFindOptions& options) {
  TSearchRequest request;
  request.Pattern = PatternOf(options).Bytes;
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
  TReplacementFor replacement{ReplacementBytes(editor, ReplacementOf(options).Bytes, request.Translate), {}};
  replacement.Refusal = ReplaceRefusal(editor, request.Pattern.size(), replacement.Bytes.size());
  return replacement;
}

std::string CannotFind(const TFindOptions& options) {
  return "Cannot find " + PatternDescription(options.Text, options.Kind, options.Number) + ".";
}

std::string MiB(std::int64_t bytes) { return std::to_string((bytes + 1024 * 1024 - 1) / (1024 * 1024)) + " MiB"; }

}  // namespace

void TMainWindow::Find() {
  const auto options = AskFind(FHandle, FLastFind.value_or(TFindOptions{}),
                               [](const TFindOptions& typed) { return PatternOf(typed).Error; });
  if (!options) return;
  FLastFind = *options;
  RunSearch(*options, TSearchDirection::Forward);
}

void TMainWindow::FindNext() {
  if (!FLastFind) {
    Find();
    return;
  }
  RunSearch(*FLastFind, TSearchDirection::Forward);
}

void TMainWindow::FindPrevious() {
  if (!FLastFind) {
    Find();
    return;
  }
  RunSearch(*FLastFind, TSearchDirection::Backward);
}

void TMainWindow::RunSearch(const TFindOptions& options, TSearchDirection direction, std::optional<int> from) {
  THexEditor& editor = *FEditor;
  TSearchRequest request = RequestOf(options);
  if (request.Pattern.empty() || editor.DataSize() <= 0) return;
  const bool forward = direction == TSearchDirection::Forward;
  // After a match, the next one may begin on the match's second byte, the
  // previous one anywhere before its first.
  const int here = editor.SelLength() > 0 ? editor.SelStart() : editor.CaretPosition();
  request.StartPos = from.value_or(forward ? here + (editor.SelLength() > 0 ? 1 : 0) : here - 1);

  TWrappedSearch search;
  RunBusy("Searching", [&](const TKeepGoing& keepGoing) {
    search = SearchWrapping(editor, request, direction, DefaultSearchChunk, keepGoing);
  });
  switch (search.Outcome.Status) {
    case TSearchStatus::Found: {
      const std::string wrapped = !search.Wrapped ? ""
                                  : forward       ? "Passed the end of the file; continued from the start. "
                                                  : "Passed the start of the file; continued from the end. ";
      ShowStatus(wrapped + "Found at " + OffsetText(search.Outcome.Position) + ".");
      editor.SetSelStart(search.Outcome.Position);
      editor.SetSelEnd(search.Outcome.Position + static_cast<int>(request.Pattern.size()) - 1);
      break;
    }
    case TSearchStatus::NotFound:
      ShowStatus({});
      ShowMessageDialog(std::string(ProgramTitle), CannotFind(options), IDI_ASTERISK);
      break;
    case TSearchStatus::Cancelled:
      ShowStatus("Search stopped.");
      break;
  }
}

void TMainWindow::Replace() {
  TReplaceOptions last = FLastReplace.value_or(TReplaceOptions{});
  if (!FLastReplace && FLastFind) last.Find = *FLastFind;
  FLastReplace = AskReplace(
      FHandle, last,
      [](const TReplaceOptions& typed) {
        const std::string error = PatternOf(typed.Find).Error;
        return error.empty() ? ReplacementOf(typed).Error : error;
      },
      [this](const TReplaceOptions& options, TReplaceAction action) {
        FLastFind = options.Find;
        switch (action) {
          case TReplaceAction::FindNext:
            RunSearch(options.Find, TSearchDirection::Forward);
            break;
          case TReplaceAction::Replace:
            ReplaceOnce(options);
            break;
          case TReplaceAction::ReplaceAll:
            ReplaceAll(options);
            break;
        }
        OnEditorStateChanged();
      });
}

void TMainWindow::ReplaceOnce(const TReplaceOptions& options) {
  THexEditor& editor = *FEditor;
  const TSearchRequest request = RequestOf(options.Find);
  // The first press finds a match; the next replaces it and finds the one after.
  if (!SelectionIsMatch(editor, request)) {
    RunSearch(options.Find, TSearchDirection::Forward);
    return;
  }
  const TReplacementFor replacement = ReplacementFor(editor, options, request);
  if (!replacement.Refusal.empty()) {
    ShowError(replacement.Refusal);
    return;
  }
  const int at = editor.SelStart();
  ReplaceSelectionWith(editor, replacement.Bytes);
  const int next = at + static_cast<int>(replacement.Bytes.size());
  if (editor.DataSize() > 0) RunSearch(options.Find, TSearchDirection::Forward, std::min(next, editor.DataSize()));
}

void TMainWindow::ReplaceAll(const TReplaceOptions& options) {
  THexEditor& editor = *FEditor;
  TSearchRequest request = RequestOf(options.Find);
  const TReplacementFor replacement = ReplacementFor(editor, options, request);
  if (!replacement.Refusal.empty()) {
    ShowError(replacement.Refusal);
    return;
  }
  request.StartPos = 0;
  TMatches matches;
  RunBusy(
      "Searching", [&](const TKeepGoing& keepGoing) { matches = FindAllMatches(editor, request, DefaultSearchChunk, keepGoing); });
  if (matches.Status == TSearchStatus::Cancelled) {
    ShowStatus("Replace All stopped; nothing was replaced.");
    return;
  }
  if (matches.Positions.empty()) {
    ShowStatus({});
    ShowMessageDialog(std::string(ProgramTitle), CannotFind(options.Find), IDI_ASTERISK);
    return;
  }
  const std::int64_t span = MatchSpan(matches.Positions, request.Pattern.size());
  if (span > MaxReplaceStep &&
      AskMessageDialog(std::string(ProgramTitle),
                       "The " + OccurrenceCount(matches.Positions.size()) + " lie across " + MiB(span) +
                           ", too much to undo in one step: Undo would take the replacements back in parts of " +
                           MiB(MaxReplaceStep) + ", one part at a time.\n\nReplace them all anyway?",
                       IDI_EXCLAMATION, {{IDYES, "&Replace All"}, {IDNO, "Cancel"}}, IDNO) != IDYES)
    return;
  {
    Application.SetScreenCursor(crHourGlass);
    const TScopeExit done{[] { Application.SetScreenCursor(crDefault); }};
    ReplaceMatches(editor, matches.Positions, request.Pattern.size(), replacement.Bytes);
  }
  const std::string replaced = "Replaced " + OccurrenceCount(matches.Positions.size()) + ".";
  ShowStatus(replaced);
  ShowMessageDialog(std::string(ProgramTitle), replaced, IDI_ASTERISK);
}
