// A seeded random run of edits, undos and redos on documents that cross the
// 64 KB read window, mirrored in a plain byte vector with its own history.
// After every step the control and the model agree on the bytes, DataSize,
// Modified and UndoCount; at the end of each document undoing everything
// gives back the oldest state the journal still knows: the loaded file
// whenever no record was dropped.
//
// KORVANE_MODEL_SEED and KORVANE_MODEL_STEPS choose the run (see README.md).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "editing_fixture.h"

namespace {

std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

// The document as it should be, and what undo and redo should bring back.
struct TModel {
  struct TSnapshot {
    Bytes8 bytes;
    bool modified;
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
  // Before a change that the control records.
  void Record() {
    undo.push_back({bytes, modified});
    if (undo.size() > 100) {
      undo.pop_front();
      dropped = true;
    }
    redo.clear();
    modified = true;
  }
  void Undo() {
    redo.push_back({bytes, modified});
    bytes = std::move(undo.back().bytes);
    modified = undo.back().modified;
    undo.pop_back();
  }
  void Redo() {
    undo.push_back({bytes, modified});
    bytes = std::move(redo.back().bytes);
    modified = true;
    redo.pop_back();
  }
};

class UndoModel : public EditingWindow {
 protected:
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
    LoadDocument(hex, loaded);
    model.Load(loaded);
  }

  // One random step; returns what it did, for the failure message.
  std::string Step() {
    const int size = hex.DataSize();
    const int action = Random(0, 99);
    if (action < 15 && hex.CanUndo()) {
      EXPECT_TRUE(hex.Undo());
      model.Undo();
      return "undo";
    }
    if (action < 22 && hex.CanRedo()) {
      EXPECT_TRUE(hex.Redo());
      model.Redo();
      return "redo";
    }
    if (action < 40 && size > 0) {
      const int position = Random(0, size - 1);
      hex.SetSelStart(position);
      const auto value = static_cast<std::uint8_t>(Random(0, 255));
      const std::uint8_t old = hex.GetMemory(position);
      if (value != old) {
        model.Record();
        model.bytes[static_cast<std::size_t>(position)] = value;
      }
      hex.ChangeByte(old, value, position, hex.Row());
      return "change " + std::to_string(position);
    }
    if (action < 60) {
      const int position = Random(0, size);
      const Bytes8 bytes = RandomBytes(RandomCount());
      if (size > 0) hex.SetSelStart(std::min(Random(0, size - 1), position));
      model.Record();
      model.bytes = Spliced(model.bytes, position, 0, bytes);
      hex.InsertBuffer(bytes.data(), static_cast<int>(bytes.size()), position);
      return "insert " + std::to_string(bytes.size()) + " at " + std::to_string(position);
    }
    if (action < 68) {
      const Bytes8 bytes = RandomBytes(RandomCount());
      model.Record();
      model.bytes.insert(model.bytes.end(), bytes.begin(), bytes.end());
      hex.AppendBuffer(bytes.data(), static_cast<int>(bytes.size()));
      return "append " + std::to_string(bytes.size());
    }
    if (size == 0) return "nothing";
    const int from = Random(0, size - 1);
    const int to = Random(0, 9) < 7 ? std::min(size - 1, from + RandomCount() - 1) : Random(0, size - 1);
    const bool select = Random(0, 4) != 0;
    hex.SetSelStart(from);
    if (select) hex.SetSelEnd(to);
    const int start = select ? std::min(from, to) : from;
    const int count = select ? std::abs(to - from) + 1 : 1;
    if (action < 85) {
      model.Record();
      model.bytes = Spliced(model.bytes, start, count, {});
      hex.DeleteSelection();
      return "delete " + std::to_string(count) + " at " + std::to_string(start);
    }
    const Bytes8 bytes = RandomBytes(RandomCount());
    model.Record();
    if (select)
      model.bytes = Spliced(model.bytes, start, count, bytes);
    else
      model.bytes = Spliced(model.bytes, from, 0, bytes);
    hex.ReplaceSelection(bytes.data(), static_cast<int>(bytes.size()));
    return "replace " + std::to_string(select ? count : 0) + " at " + std::to_string(start) + " by " +
           std::to_string(bytes.size());
  }

  void ExpectAgreement(const std::string& step) {
    ASSERT_EQ(hex.DataSize(), static_cast<int>(model.bytes.size())) << step;
    ASSERT_EQ(hex.Modified(), model.modified) << step;
    ASSERT_EQ(hex.UndoCount(), static_cast<int>(model.undo.size())) << step;
    ASSERT_EQ(hex.CanRedo(), !model.redo.empty()) << step;
    ASSERT_TRUE(Content() == model.bytes) << step;
  }

  std::mt19937_64 random;
  TModel model;
};

TEST_F(UndoModel, RandomEditsUndosAndRedosAgreeWithAPlainVector) {
  const std::uint64_t seed = FromEnvironment("KORVANE_MODEL_SEED", 20240611);
  const std::uint64_t steps = FromEnvironment("KORVANE_MODEL_STEPS", 3000);
  SCOPED_TRACE(testing::Message() << "KORVANE_MODEL_SEED=" << seed << " KORVANE_MODEL_STEPS=" << steps);
  random.seed(seed);
  std::uint64_t done = 0;
  int documents = 0;
  int restoredLoads = 0;
  while (done < steps) {
    LoadRandomDocument();
    const Bytes8 loaded = model.bytes;
    ++documents;
    const std::uint64_t length = std::min<std::uint64_t>(steps - done, static_cast<std::uint64_t>(Random(1, 160)));
    for (std::uint64_t i = 0; i < length; ++i, ++done) {
      const std::string step = Step();
      ASSERT_NO_FATAL_FAILURE(ExpectAgreement(step)) << "step " << done;
      ASSERT_FALSE(HasFailure()) << "step " << done << ": " << step;
    }
    while (hex.CanUndo()) {
      ASSERT_TRUE(hex.Undo());
      model.Undo();
    }
    ASSERT_NO_FATAL_FAILURE(ExpectAgreement("undo everything"));
    if (!model.dropped) {
      ASSERT_TRUE(Content() == loaded) << "undoing everything gives the loaded file back";
      ++restoredLoads;
    }
  }
  RecordProperty("documents", documents);
  EXPECT_GT(restoredLoads, 0) << "no document was undone back to its loaded bytes";
}

}  // namespace
