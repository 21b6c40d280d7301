// A stand-in for the system clipboard: keeps what was put there as the
// bytes and text a paste reads back, notes each use, and fails on demand.
#pragma once

#include <string>
#include <vector>

#include "hexedit/clipboard_commands.h"
#include "hexeditor/hexeditor.h"

class TFakeClipboard : public TClipboard {
 public:
  std::string Put(THexEditor& editor, const TClipboardCopy& copy) override {
    Uses.push_back(copy.WithBytes ? "copy" : "copy as text " + std::to_string(static_cast<int>(*copy.Text)));
    if (!Failure.empty()) return Failure;
    Block.clear();
    Text.clear();
    if (copy.WithBytes) {
      for (int i = 0; i < 4; ++i) Block.push_back(static_cast<std::uint8_t>(copy.Count >> (8 * i)));
      const std::vector<std::uint8_t> bytes = editor.GetBytes(copy.Position, copy.Count);
      Block.insert(Block.end(), bytes.begin(), bytes.end());
    }
    if (copy.Text) {
      const std::string text =
          EncodeText(*copy.Text, editor.GetBytes(copy.Position, copy.Count), editor.Translation(), editor.MaskChar());
      Text.assign(text.begin(), text.end());
    }
    HoldsBlock = copy.WithBytes;
    return {};
  }
  TClipboardRead Read(const std::function<void(std::span<const std::uint8_t>)>& takeOwnBlock) override {
    Uses.emplace_back("paste");
    if (!Failure.empty()) return {ccFailed, {}, Failure};
    if (HoldsBlock) {
      takeOwnBlock(Block);
      return {ccBytes, {}, {}};
    }
    if (!Text.empty()) return {ccText, Text, {}};
    return {};
  }
  // Text alone, as another program leaves it.
  void HoldText(std::u16string text) {
    HoldsBlock = false;
    Text = std::move(text);
  }
  // A block of the program's own format as another copy of it left it.
  void HoldBlock(std::vector<std::uint8_t> block) {
    HoldsBlock = true;
    Block = std::move(block);
  }

  std::vector<std::string> Uses;
  std::string Failure;  // what Put and Read answer, when set
  bool HoldsBlock = false;
  std::vector<std::uint8_t> Block;
  std::u16string Text;
};
