// A 40-byte document (bytes 0 to 39) in a window, for the tests of the
// editing operations and of undo. With 16 bytes per line byte k of a row has
// its hex columns at 2k + 2 and 2k + 3 and its character column at 35 + k.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "hexeditor_fixture.h"

using Bytes8 = std::vector<std::uint8_t>;

inline Bytes8 Spliced(Bytes8 bytes, int at, int remove, const Bytes8& insert) {
  bytes.erase(bytes.begin() + at, bytes.begin() + at + remove);
  bytes.insert(bytes.begin() + at, insert.begin(), insert.end());
  return bytes;
}

class EditingWindow : public HexEditorWindow {
 protected:
  EditingWindow() { Load(40); }

  Bytes8 Content() { return hex.GetBytes(0, hex.DataSize()); }
  Bytes8 Journal() const { return hex.UndoJournal() ? *hex.UndoJournal() : Bytes8{}; }

  // Everything a change may touch, to compare before and after.
 public:
  struct TState {
    Bytes8 content;
    Bytes8 journal;
    int undoCount;
    std::string description;
    bool modified;
    std::vector<int> changed;  // the positions marked as changed
    TGridCoord caret;
    int selAnchor, selStart, selEnd;
    bool canRedo;
    bool operator==(const TState&) const = default;
  };

 protected:
  TState State() {
    return {Content(), Journal(),       hex.UndoCount(), hex.UndoDescription(), hex.Modified(), ChangedPositions(),
            Caret(),   hex.SelAnchor(), hex.SelStart(),  hex.SelEnd(),          hex.CanRedo()};
  }

  std::vector<int> ChangedPositions() const {
    std::vector<int> positions;
    for (std::size_t i = 0; i < hex.ChangedBytes().size(); ++i)
      if (hex.ChangedBytes()[i]) positions.push_back(static_cast<int>(i));
    return positions;
  }

  void SelectRange(int from, int to) {
    hex.SetSelStart(from);
    hex.SetSelEnd(to);
  }

  const Bytes8 data{0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6};
};

// Names a cell in a failed comparison.
inline std::ostream& operator<<(std::ostream& out, const TGridCoord& cell) {
  return out << "(" << cell.X << ", " << cell.Y << ")";
}

// Shows a state in a failed comparison: the small fields in full, the
// content and the journal by size and a checksum.
inline void PrintTo(const EditingWindow::TState& state, std::ostream* out) {
  const auto sum = [](const Bytes8& bytes) {
    std::uint32_t hash = 2166136261u;
    for (std::uint8_t b : bytes) hash = (hash ^ b) * 16777619u;
    return hash;
  };
  *out << "{content " << state.content.size() << " bytes #" << sum(state.content) << ", journal "
       << state.journal.size() << " bytes #" << sum(state.journal) << ", undo " << state.undoCount << " \""
       << state.description << "\", modified " << state.modified << ", marks";
  for (int position : state.changed) *out << " " << position;
  *out << ", caret " << state.caret << ", selection " << state.selAnchor << " " << state.selStart << ".."
       << state.selEnd << ", redo " << state.canRedo << "}";
}
