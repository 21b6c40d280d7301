#include "hexedit/clipboard_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "hexeditor_fixture.h"

namespace {

class Paste : public HexEditorWindow {
 protected:
  Paste() { hex.SetAllowInsertMode(true); }
  std::string Text() {
    const std::vector<std::uint8_t> bytes = hex.GetBytes(0, hex.DataSize());
    return {bytes.begin(), bytes.end()};
  }
  bool PasteText(std::string_view text) {
    return PasteBytes(hex, reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<int>(text.size()));
  }
  void Select(int start, int end) {
    hex.SetSelStart(start);
    if (end >= 0) hex.SetSelEnd(end);
  }
};

// Where the paste goes in each mode, and that one Undo takes all of it back.
TEST_F(Paste, GoesWhereTheModeSaysAsOneUndoStep) {
  const struct {
    const char* Name;
    bool Insert;
    bool NoSizeChange;
    int Start;
    int End;  // -1: nothing selected, the caret on Start
    const char* Pasted;
    const char* After;
  } cases[] = {
      {"insert at the caret", true, false, 2, -1, "XY", "abXYcdef"},
      // In insert mode the caret stands between bytes: selecting up to 3 takes 1 and 2.
      {"insert over the selection", true, false, 1, 3, "XY", "aXYdef"},
      {"overwrite at the caret", false, false, 2, -1, "XY", "abXYef"},
      {"overwrite from a longer selection's start", false, false, 1, 4, "XY", "aXYdef"},
      {"overwrite past a shorter selection", false, false, 1, 1, "XYZ", "aXYZef"},
      {"overwrite running past the end appends", false, false, 4, -1, "XYZ", "abcdXYZ"},
      {"overwrite past the end keeps the size", false, true, 4, -1, "XYZ", "abcdXY"},
      {"overwrite under NoSizeChange within the data", false, true, 0, 5, "XY", "XYcdef"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    hex.SetNoSizeChange(false);
    LoadDocument(hex, "abcdef");
    hex.SetInsertMode(c.Insert);
    hex.SetNoSizeChange(c.NoSizeChange);
    ASSERT_EQ(hex.InsertModeActive(), c.Insert);
    Select(c.Start, c.End);

    EXPECT_TRUE(PasteText(c.Pasted));
    EXPECT_EQ(Text(), c.After);
    EXPECT_TRUE(hex.Modified());
    EXPECT_EQ(hex.UndoCount(), 1);

    EXPECT_TRUE(hex.Undo());
    EXPECT_EQ(Text(), "abcdef");
    EXPECT_FALSE(hex.Modified());
  }
}

TEST_F(Paste, IntoAnEmptyDocumentTheBytesBecomeIt) {
  hex.SetAllowInsertMode(true);
  LoadDocument(hex, "");
  EXPECT_TRUE(PasteText("XY"));
  EXPECT_EQ(Text(), "XY");
  EXPECT_TRUE(hex.Undo());
  EXPECT_EQ(hex.DataSize(), 0);

  hex.SetNoSizeChange(true);
  EXPECT_FALSE(PasteText("XY"));
  EXPECT_EQ(hex.DataSize(), 0);
  EXPECT_FALSE(hex.CanUndo());
}

class PastedText : public HexEditorWindow {
 protected:
  void SetUp() override {
    LoadDocument(hex, "abcdef");
    ASSERT_FALSE(hex.CharField());
  }
  void PutCaretInCharacterPane() {
    const TGridCoord cell = hex.CellOfPosition(0, true);
    Click(cell.X, cell.Y);
    ASSERT_TRUE(hex.CharField());
  }
  // What the text stands for, and whether the user was asked about hex.
  std::pair<std::vector<std::uint8_t>, bool> Read(std::string_view text, bool takeAsBytes) {
    bool asked = false;
    const TDecodedBytes decoded = BytesOfPastedText(hex, text, [&] {
      asked = true;
      return takeAsBytes;
    });
    EXPECT_EQ(decoded.Error, "");
    return {decoded.Bytes, asked};
  }
};

TEST_F(PastedText, HexDigitsInTheHexPaneAreOfferedAsBytes) {
  using TBytes = std::vector<std::uint8_t>;
  EXPECT_EQ(Read("41 42", true), std::pair(TBytes{0x41, 0x42}, true));
  EXPECT_EQ(Read("41 42", false), std::pair(TBytes{'4', '1', ' ', '4', '2'}, true));
  EXPECT_EQ(Read("hello", true), std::pair(TBytes{'h', 'e', 'l', 'l', 'o'}, false));
  PutCaretInCharacterPane();
  EXPECT_EQ(Read("41", true), std::pair(TBytes{'4', '1'}, false));
}

TEST_F(PastedText, CharactersGoThroughTheCharacterSet) {
  hex.SetTranslation(ttEBCDIC);
  PutCaretInCharacterPane();
  EXPECT_EQ(Read("A1", true).first, (std::vector<std::uint8_t>{0xC1, 0xF1}));
  EXPECT_EQ(CopiedTextFormat(hex), tfCharacters);
  const TDecodedBytes refused = BytesOfPastedText(hex, "[", [] { return true; });
  EXPECT_EQ(refused.Error, "Character 1 of the text has no byte in EBCDIC.");
}

}  // namespace

namespace {

TEST(ClipboardLimits, ASelectionTooLargeIsRefusedNamingItsSizeAndTheLimit) {
  EXPECT_EQ(ClipboardSizeText(1), "1 byte");
  EXPECT_EQ(ClipboardSizeText(1023), "1023 bytes");
  EXPECT_EQ(ClipboardSizeText(1536), "1.5 KiB (1536 bytes)");
  EXPECT_EQ(ClipboardSizeText(300LL << 20), "300.0 MiB (314572800 bytes)");

  EXPECT_EQ(ClipboardRefusal(MaxClipboardBytes, false), "");
  EXPECT_EQ(ClipboardRefusal(MaxClipboardTextBytes, true), "");
  EXPECT_EQ(ClipboardRefusal(MaxClipboardTextBytes + 1, false), "");
  EXPECT_EQ(ClipboardRefusal(MaxClipboardBytes + 1LL, false),
            "The selection of 256.0 MiB (268435457 bytes) is too large for the clipboard, which takes at most "
            "256.0 MiB (268435456 bytes) here.");
  EXPECT_EQ(ClipboardRefusal(MaxClipboardTextBytes + 1LL, true),
            "The selection of 64.0 MiB (67108865 bytes) is too large to copy as text, which takes at most "
            "64.0 MiB (67108864 bytes) here. Copy puts it on the clipboard as bytes.");
}

}  // namespace
