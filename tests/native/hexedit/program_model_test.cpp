// A seeded random run of the program's commands on the core over the control
// (headless), mirrored on a plain byte vector that holds what the user
// means: a found match is exactly its bytes; Replace All is a plain left to
// right replacement of matches that do not overlap; a paste inserts or
// writes over exactly its bytes. After every step the two agree on the
// bytes, the size, the selection and Modified.
//
// KORVANE_MODEL_SEED and KORVANE_MODEL_STEPS choose the run (see README.md):
// by default a few seeds of a few hundred steps, a nightly run takes more.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "hexedit/byte_pattern.h"
#include "hexedit/clipboard_commands.h"
#include "hexedit/editing_commands.h"
#include "hexedit/find_commands.h"
#include "hexedit/view_commands.h"
#include "hexeditor_fixture.h"
#include "recording_program_ui.h"
#include "undo_model.h"

namespace {

using TBytes = std::vector<std::uint8_t>;

// A selection as the user sees it: the first byte and how many.
struct TRange {
  int Start = -1;
  int Length = 0;
  bool operator==(const TRange&) const = default;
};

std::string Show(const TBytes& bytes) { return {bytes.begin(), bytes.end()}; }

// Positions where pattern begins in bytes, overlapping ones included.
std::vector<int> MatchesIn(const TBytes& bytes, const TBytes& pattern) {
  std::vector<int> found;
  if (pattern.empty() || pattern.size() > bytes.size()) return found;
  for (std::size_t at = 0; at + pattern.size() <= bytes.size(); ++at)
    if (std::equal(pattern.begin(), pattern.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at)))
      found.push_back(static_cast<int>(at));
  return found;
}

// What the user means.
struct TModel {
  struct TState {
    TBytes Bytes;
    TRange Selection;
    bool Modified = false;
  };
  TState Now;
  // The state before each change still undoable, newest last, with the state it left.
  std::deque<std::pair<TState, TState>> Undo;
  std::vector<std::pair<TState, TState>> Redo;

  void Load(TBytes bytes) {
    Now = {std::move(bytes), {}, false};
    Undo.clear();
    Redo.clear();
  }
  // A change from before to Now, one undo step; the journal keeps 100.
  void Changed(const TState& before) {
    Now.Modified = true;
    Undo.emplace_back(before, Now);
    if (Undo.size() > 100) Undo.pop_front();
    Redo.clear();
  }
  void Splice(int at, int remove, const TBytes& insert) {
    Now.Bytes = undo_model::Splice(Now.Bytes, at, remove, insert);
  }
  // Find from a first position where a match may begin, wrapping.
  std::optional<int> SearchForward(const TBytes& pattern, int start) const {
    const std::vector<int> all = MatchesIn(Now.Bytes, pattern);
    if (all.empty()) return std::nullopt;
    const auto after = std::ranges::find_if(all, [&](int at) { return at >= start; });
    return after != all.end() ? *after : all.front();
  }
  std::optional<int> SearchBackward(const TBytes& pattern, int last) const {
    const std::vector<int> all = MatchesIn(Now.Bytes, pattern);
    if (all.empty()) return std::nullopt;
    const auto before = std::ranges::find_if(all.rbegin(), all.rend(), [&](int at) { return at <= last; });
    return before != all.rend() ? *before : all.back();
  }
};

class ProgramModel : public HexEditorWindow {
 protected:
  TRange Selection() const { return hex.SelLength() > 0 ? TRange{hex.SelStart(), hex.SelLength()} : TRange{}; }
  TBytes Document() const { return hex.GetBytes(0, hex.DataSize()); }

  // The positions a search starts from, as the program takes them.
  int Here() const { return hex.SelLength() > 0 ? hex.SelStart() : hex.CaretPosition(); }

  void ExpectAgree(const TModel& model) {
    ASSERT_EQ(Show(Document()), Show(model.Now.Bytes));
    ASSERT_EQ(hex.DataSize(), static_cast<int>(model.Now.Bytes.size()));
    ASSERT_EQ(Selection(), model.Now.Selection)
        << "selection " << hex.SelStart() << " +" << hex.SelLength() << ", model " << model.Now.Selection.Start << " +"
        << model.Now.Selection.Length;
    ASSERT_EQ(hex.Modified(), model.Now.Modified);
  }

  // One random run; the commands are those of the program's menus.
  void Run(std::uint64_t seed, std::uint64_t steps);

  TRecordingProgramUi ui;
  TFindCommands commands{hex, ui};
  TViewCommands view{hex, ui};
  TBytes clipboard;
};

// Bytes as typed into the Find and Replace dialogs: text or hex bytes.
std::string Typed(const TBytes& bytes, bool asHex) {
  if (!asHex) return Show(bytes);
  std::string text;
  static const char* const Digits = "0123456789ABCDEF";
  for (const std::uint8_t byte : bytes) {
    text += Digits[byte >> 4];
    text += Digits[byte & 15];
    text += ' ';
  }
  return text;
}
TFindOptions OptionsFor(const TBytes& pattern, bool asHex) {
  return {.Text = Typed(pattern, asHex), .Kind = asHex ? TPatternKind::pkHexBytes : TPatternKind::pkText};
}

void ProgramModel::Run(std::uint64_t seed, std::uint64_t steps) {
  SCOPED_TRACE(testing::Message() << "KORVANE_MODEL_SEED=" << seed << " KORVANE_MODEL_STEPS=" << steps);
  std::mt19937_64 random(seed);
  const auto below = [&](int limit) { return static_cast<int>(random() % static_cast<std::uint64_t>(limit)); };
  // Few different bytes, so that patterns match often and across one another.
  const auto text = [&](int length) {
    TBytes bytes(static_cast<std::size_t>(length));
    for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>("abc"[below(3)]);
    return bytes;
  };
  TModel model;
  hex.SetAllowInsertMode(true);
  std::string trail;
  for (std::uint64_t step = 0; step < steps; ++step) {
    const int size = hex.DataSize();
    if (step % 150 == 0 || size == 0) {
      TBytes loaded = text(1 + below(40));
      LoadDocument(hex, std::span<const std::uint8_t>(loaded));
      model.Load(std::move(loaded));
      trail = "load " + Show(model.Now.Bytes);
      continue;
    }
    const TModel::TState before = model.Now;
    const bool insertMode = hex.InsertModeActive();
    const int command = below(16);
    std::string name;
    switch (command) {
      case 0:
      case 1: {  // Find Next, Find Previous
        const TBytes pattern = text(1 + below(3));
        const bool forward = command == 0;
        name = std::string(forward ? "find next " : "find previous ") + Show(pattern);
        const std::optional<int> found = forward ? model.SearchForward(pattern, Here() + (hex.SelLength() > 0))
                                                 : model.SearchBackward(pattern, Here() - 1);
        commands.Search(OptionsFor(pattern, below(2) == 0),
                        forward ? TSearchDirection::Forward : TSearchDirection::Backward);
        if (found) model.Now.Selection = {*found, static_cast<int>(pattern.size())};
        break;
      }
      case 2: {  // Replace: the first press finds, the next replaces and finds again
        const TBytes what = text(1 + below(2));
        const TBytes with = text(below(3));
        name = "replace " + Show(what) + " -> " + Show(with);
        const TRange selected = model.Now.Selection;
        const bool isMatch = selected.Length == static_cast<int>(what.size()) &&
                             std::equal(what.begin(), what.end(), model.Now.Bytes.begin() + selected.Start);
        std::optional<int> found;
        if (!isMatch) {
          found = model.SearchForward(what, Here() + (hex.SelLength() > 0));
        } else {
          model.Splice(selected.Start, selected.Length, with);
          model.Now.Selection = with.empty() ? TRange{} : TRange{selected.Start, static_cast<int>(with.size())};
          model.Changed(before);
          if (!model.Now.Bytes.empty())
            found = model.SearchForward(what, std::min<int>(selected.Start + static_cast<int>(with.size()),
                                                            static_cast<int>(model.Now.Bytes.size())));
        }
        commands.ReplaceOnce({OptionsFor(what, false), Show(with)});
        if (found) model.Now.Selection = {*found, static_cast<int>(what.size())};
        if (isMatch) {
          model.Undo.back().second = model.Now;
          model.Undo.back().second.Selection =
              with.empty() ? TRange{} : TRange{selected.Start, static_cast<int>(with.size())};
        }
        break;
      }
      case 3: {  // Replace All
        const TBytes what = text(1 + below(2));
        const TBytes with = text(below(3));
        name = "replace all " + Show(what) + " -> " + Show(with);
        TBytes result;
        int count = 0;
        int first = -1;
        int end = -1;
        for (std::size_t at = 0; at < model.Now.Bytes.size();) {
          if (at + what.size() <= model.Now.Bytes.size() &&
              std::equal(what.begin(), what.end(), model.Now.Bytes.begin() + static_cast<std::ptrdiff_t>(at))) {
            result.insert(result.end(), with.begin(), with.end());
            if (first < 0) first = static_cast<int>(at);
            at += what.size();
            end = static_cast<int>(at);
            ++count;
          } else {
            result.push_back(model.Now.Bytes[at++]);
          }
        }
        commands.ReplaceAll({OptionsFor(what, true), Typed(with, true)});
        if (count > 0) {
          model.Now.Bytes = result;
          model.Now.Selection = {};
          // The change replaces the span from the first match to the end of
          // the last, which Undo shows selected.
          TModel::TState spanSelected = before;
          spanSelected.Selection = {first, end - first};
          model.Changed(spanSelected);
          // Redo shows what the change wrote, as it shows every change's bytes.
          const int written = end - first + count * (static_cast<int>(with.size()) - static_cast<int>(what.size()));
          if (written > 0) model.Undo.back().second.Selection = {first, written};
        }
        break;
      }
      case 4:  // Copy
        name = "copy";
        if (hex.SelLength() > 0) clipboard = hex.GetBytes(hex.SelStart(), hex.SelLength());
        if (model.Now.Selection.Length > 0) {
          const auto first = model.Now.Bytes.begin() + model.Now.Selection.Start;
          ASSERT_EQ(Show(clipboard), Show(TBytes(first, first + model.Now.Selection.Length)));
        }
        break;
      case 5:  // Cut, and Delete with a selection
      case 6: {
        name = command == 5 ? "cut" : "delete";
        if (model.Now.Selection.Length == 0) break;
        if (command == 5) clipboard = hex.GetBytes(hex.SelStart(), hex.SelLength());
        hex.DeleteSelection();
        model.Splice(model.Now.Selection.Start, model.Now.Selection.Length, {});
        model.Now.Selection = {};
        model.Changed(before);
        break;
      }
      case 7: {  // Paste
        if (clipboard.empty()) clipboard = text(1 + below(4));
        name = "paste " + Show(clipboard);
        const int at = model.Now.Selection.Length > 0 ? model.Now.Selection.Start : hex.CaretPosition();
        const int count = static_cast<int>(clipboard.size());
        TModel::TState replaced = before;
        if (insertMode) {
          model.Splice(at, model.Now.Selection.Length, clipboard);
        } else {
          // Written over the bytes it covers, which Undo shows selected.
          const int over = std::min<int>(count, static_cast<int>(model.Now.Bytes.size()) - at);
          model.Splice(at, over, clipboard);
          replaced.Selection = {at, over};
        }
        PasteBytes(hex, clipboard.data(), count);
        model.Now.Selection = {at, count};
        model.Changed(replaced);
        break;
      }
      case 8: {  // Fill Selection
        name = "fill";
        if (model.Now.Selection.Length == 0) break;
        const TBytes pattern = text(1 + below(3));
        // In two steps: MinGW's GCC 12, seeing this test beside others in a
        // batch, warns of an overlapping copy in " " + std::string.
        name += ' ';
        name += Show(pattern);
        const TRange selected = model.Now.Selection;
        const TBytes filled = RepeatedPattern(pattern, selected.Length);
        model.Splice(selected.Start, selected.Length, filled);
        EXPECT_EQ(FillSelection(hex, pattern), "");
        // One change even where the bytes were already the pattern's.
        model.Changed(before);
        break;
      }
      case 9: {  // Insert Bytes before the caret's byte
        const TBytes pattern = text(1 + below(3));
        const int count = 1 + below(5);
        name = "insert " + std::to_string(count) + " of " + Show(pattern);
        const int at = hex.CaretPosition();
        EXPECT_EQ(InsertPattern(hex, count, pattern), "");
        model.Splice(at, 0, RepeatedPattern(pattern, count));
        model.Now.Selection = {at, count};
        model.Changed(before);
        break;
      }
      case 10: {  // Select Block
        const int first = below(size);
        const int length = 1 + below(size - first);
        name = "select " + std::to_string(first) + " +" + std::to_string(length);
        hex.SelectRange(first, first + length - 1);
        model.Now.Selection = {first, length};
        break;
      }
      case 11:  // Select All
        name = "select all";
        hex.SelectRange(0, size - 1);
        model.Now.Selection = {0, size};
        break;
      case 12: {  // Go To, typed as an offset, a step from the caret or a count back from the end
        const int to = below(size);
        const int caret = hex.CaretPosition();
        const std::string typed = below(3) == 0   ? std::to_string(to)
                                  : below(2) == 0 ? (to >= caret ? "+" + std::to_string(to - caret)
                                                                 : "-" + std::to_string(caret - to))
                                                  : "end-" + std::to_string(size - to);
        name = "go to " + typed;
        ui.FormAnswers.push_back({{typed}, false});
        view.GoTo();
        model.Now.Selection = {};
        break;
      }
      case 13:  // Undo
        name = "undo";
        UndoEdit(hex);
        if (!model.Undo.empty()) {
          model.Redo.push_back(model.Undo.back());
          model.Now = model.Undo.back().first;
          model.Undo.pop_back();
        }
        break;
      case 14:  // Redo
        name = "redo";
        RedoEdit(hex);
        if (!model.Redo.empty()) {
          model.Undo.push_back(model.Redo.back());
          model.Now = model.Redo.back().second;
          model.Redo.pop_back();
        }
        break;
      case 15:  // Insert key
        name = "insert mode";
        hex.ToggleInsertMode();
        break;
    }
    trail += "; " + name + (insertMode ? " (ins)" : "");
    if (trail.size() > 2000) trail.erase(0, trail.size() - 2000);
    SCOPED_TRACE(testing::Message() << "step " << step << ": " << trail);
    ExpectAgree(model);
    if (HasFatalFailure()) return;
  }
}

TEST_F(ProgramModel, RandomCommandsInBothModesDoWhatThePlainModelDoes) {
  const std::uint64_t first = undo_model::FromEnvironment("KORVANE_MODEL_SEED", 20261217);
  const std::uint64_t steps = undo_model::FromEnvironment("KORVANE_MODEL_STEPS", 400);
  const std::uint64_t seeds = undo_model::FromEnvironment("KORVANE_MODEL_SEEDS", 4);
  for (std::uint64_t seed = first; seed < first + seeds; ++seed) {
    Run(seed, steps);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
