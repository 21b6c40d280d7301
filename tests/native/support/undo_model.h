// A seeded random run of edits, undos and redos on documents that cross the
// 64 KB read window, mirrored in a plain byte vector with its own history.
// After every step the editor and the model agree on the bytes, the size,
// Modified, the undo count and whether a redo waits; at the end of each
// document undoing everything gives back the oldest state the journal still
// knows: the loaded file whenever no record was dropped.
//
// The run drives an editor through a driver, so that the same run checks the
// document's edit engine on its own and the control's operations over it.
// A driver offers Load, DataSize, GetMemory, Content, Modified, UndoCount,
// CanUndo, CanRedo, Undo(tag), Redo, ChangeByte, Insert, Append, Delete and
// Replace (see Step). A change is made with a tag, and an undo is told the
// tag of the change it should take back, so a driver can check that the
// caret recorded with a change comes back with its undo.
//
// KORVANE_MODEL_SEED and KORVANE_MODEL_STEPS choose the run (see README.md).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <random>
#include <string>
#include <vector>

namespace undo_model {

using Bytes8 = std::vector<std::uint8_t>;

inline Bytes8 Splice(Bytes8 bytes, int at, int remove, const Bytes8& insert) {
  bytes.erase(bytes.begin() + at, bytes.begin() + at + remove);
  bytes.insert(bytes.begin() + at, insert.begin(), insert.end());
  return bytes;
}

inline std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

// The document as it should be, and what undo and redo should bring back.
struct TModel {
  struct TSnapshot {
    Bytes8 bytes;
    bool modified;
    int tag;  // the change that left this state behind
  };
  Bytes8 bytes;
  bool modified = false;
  std::deque<TSnapshot> undo;
  std::vector<TSnapshot> redo;
  bool dropped = false;

  void Load(Bytes8 loaded) {
    bytes = std::move(loaded);
    modified = false;
    undo.clear();
    redo.clear();
    dropped = false;
  }
  // Before a change that the editor records.
  void Record(int tag) {
    undo.push_back({bytes, modified, tag});
    if (undo.size() > 100) {
      undo.pop_front();
      dropped = true;
    }
    redo.clear();
    modified = true;
  }
  // The tag of the change the next undo takes back.
  int NextUndoTag() const { return undo.back().tag; }
  void Undo() {
    redo.push_back({bytes, modified, undo.back().tag});
    bytes = std::move(undo.back().bytes);
    modified = undo.back().modified;
    undo.pop_back();
  }
  void Redo() {
    undo.push_back({bytes, modified, redo.back().tag});
    bytes = std::move(redo.back().bytes);
    modified = true;
    redo.pop_back();
  }
};

template <class TDriver>
class TRun {
 public:
  explicit TRun(TDriver& driver) : editor(driver) {}

  void Run() {
    const std::uint64_t seed = FromEnvironment("KORVANE_MODEL_SEED", 20240611);
    const std::uint64_t steps = FromEnvironment("KORVANE_MODEL_STEPS", 3000);
    SCOPED_TRACE(testing::Message() << "KORVANE_MODEL_SEED=" << seed << " KORVANE_MODEL_STEPS=" << steps);
    random.seed(seed);
    std::uint64_t done = 0;
    int restoredLoads = 0;
    while (done < steps) {
      LoadRandomDocument();
      const Bytes8 loaded = model.bytes;
      const std::uint64_t length = std::min<std::uint64_t>(steps - done, static_cast<std::uint64_t>(Random(1, 160)));
      for (std::uint64_t i = 0; i < length; ++i, ++done) {
        const std::string step = Step();
        ASSERT_NO_FATAL_FAILURE(ExpectAgreement(step)) << "step " << done;
        ASSERT_FALSE(::testing::Test::HasFailure()) << "step " << done << ": " << step;
      }
      while (editor.CanUndo()) {
        ASSERT_TRUE(editor.Undo(model.NextUndoTag()));
        model.Undo();
      }
      ASSERT_NO_FATAL_FAILURE(ExpectAgreement("undo everything"));
      if (!model.dropped) {
        ASSERT_TRUE(editor.Content() == loaded) << "undoing everything gives the loaded file back";
        ++restoredLoads;
      }
    }
    EXPECT_GT(restoredLoads, 0) << "no document was undone back to its loaded bytes";
  }

 private:
  int Random(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

  Bytes8 RandomBytes(int count) {
    Bytes8 bytes(static_cast<std::size_t>(count));
    for (auto& b : bytes) b = static_cast<std::uint8_t>(Random(0, 255));
    return bytes;
  }

  // Up to 300 bytes mostly, now and then more than a read window.
  int RandomCount() { return Random(0, 19) == 0 ? Random(1, 70000) : Random(1, 300); }

  void LoadRandomDocument() {
    const Bytes8 loaded = RandomBytes(Random(0, 3) == 0 ? Random(1, 40) : Random(60000, 140000));
    editor.Load(loaded);
    model.Load(loaded);
  }

  // One random step; returns what it did, for the failure message.
  std::string Step() {
    const int size = editor.DataSize();
    const int action = Random(0, 99);
    const int tag = ++tags;
    if (action < 15 && editor.CanUndo()) {
      EXPECT_TRUE(editor.Undo(model.NextUndoTag()));
      model.Undo();
      return "undo";
    }
    if (action < 22 && editor.CanRedo()) {
      EXPECT_TRUE(editor.Redo());
      model.Redo();
      return "redo";
    }
    if (action < 40 && size > 0) {
      const int position = Random(0, size - 1);
      const auto value = static_cast<std::uint8_t>(Random(0, 255));
      const std::uint8_t old = editor.GetMemory(position);
      if (value != old) {
        model.Record(tag);
        model.bytes[static_cast<std::size_t>(position)] = value;
      }
      // Changing a byte to the value it holds records nothing.
      editor.ChangeByte(position, old, value, tag);
      return "change " + std::to_string(position);
    }
    if (action < 60) {
      const int position = Random(0, size);
      const Bytes8 bytes = RandomBytes(RandomCount());
      // Where the caret stands: -1 on an empty document.
      const int caret = size > 0 ? std::min(Random(0, size - 1), position) : -1;
      model.Record(tag);
      model.bytes = Splice(model.bytes, position, 0, bytes);
      editor.Insert(bytes, position, caret, tag);
      return "insert " + std::to_string(bytes.size()) + " at " + std::to_string(position);
    }
    if (action < 68) {
      const Bytes8 bytes = RandomBytes(RandomCount());
      model.Record(tag);
      model.bytes.insert(model.bytes.end(), bytes.begin(), bytes.end());
      editor.Append(bytes, tag);
      return "append " + std::to_string(bytes.size());
    }
    if (size == 0) return "nothing";
    // The caret at from, and with select the bytes from there to to.
    const int from = Random(0, size - 1);
    const int to = Random(0, 9) < 7 ? std::min(size - 1, from + RandomCount() - 1) : Random(0, size - 1);
    const bool select = Random(0, 4) != 0;
    const int start = select ? std::min(from, to) : from;
    const int count = select ? std::abs(to - from) + 1 : 1;
    if (action < 85) {
      model.Record(tag);
      model.bytes = Splice(model.bytes, start, count, {});
      editor.Delete(from, to, select, tag);
      return "delete " + std::to_string(count) + " at " + std::to_string(start);
    }
    const Bytes8 bytes = RandomBytes(RandomCount());
    model.Record(tag);
    // With nothing selected the bytes go in at the caret.
    model.bytes = Splice(model.bytes, start, select ? count : 0, bytes);
    editor.Replace(from, to, select, bytes, tag);
    return "replace " + std::to_string(select ? count : 0) + " at " + std::to_string(start) + " by " +
           std::to_string(bytes.size());
  }

  void ExpectAgreement(const std::string& step) {
    ASSERT_EQ(editor.DataSize(), static_cast<int>(model.bytes.size())) << step;
    ASSERT_EQ(editor.Modified(), model.modified) << step;
    ASSERT_EQ(editor.UndoCount(), static_cast<int>(model.undo.size())) << step;
    ASSERT_EQ(editor.CanRedo(), !model.redo.empty()) << step;
    ASSERT_TRUE(editor.Content() == model.bytes) << step;
  }

  TDriver& editor;
  std::mt19937_64 random;
  TModel model;
  int tags = 0;
};

}  // namespace undo_model
