/*
 * These tests check the clipboard side of the editor. PasteBytes places bytes by insert mode,
 * selection and NoSizeChange, as one undo step. BytesOfPastedText reads pasted text either as
 * bytes written in hex or Base64, after asking through a callback, or as characters through the
 * character set. ClipboardSizeText and ClipboardRefusal word sizes and limits. TClipboardCommands
 * joins Cut, Copy and Paste to a clipboard object and a UI object that records status lines,
 * questions and notices. ReadOwnBlock reads the program's own block format: a little-endian count
 * of OwnBlockCountBytes bytes, then the bytes.
 */
#include "hexedit/clipboard_commands.h"

#include <gtest/gtest.h>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

#include <string>

#include "fake_clipboard.h"
#include "hexeditor_fixture.h"
#include "recording_program_ui.h"

namespace {

class Paste : public HexEditorWindow {
 protected:
  // Insert mode is allowed for every test, so each case only has to switch it on or off.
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
    // An End of -1 leaves just the caret at Start.
    if (end >= 0) hex.SetSelEnd(end);
  }
};

// Where the paste goes in each mode, and that one Undo takes all of it back.
TEST_F(Paste, GoesWhereTheModeSaysAsOneUndoStep) {
  // On "abcdef" in overwrite mode: XY over the selection 1 to 4 writes only b and c and keeps d
  // and e. XYZ at 4 overwrites e and f and appends Z, making 7 bytes. Under NoSizeChange that Z is
  // dropped, leaving "abcdXY".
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
    // NoSizeChange is cleared before each load and set again afterwards, so every case loads under
    // the same setting and only then takes its own.
    hex.SetNoSizeChange(false);
    LoadDocument(hex, "abcdef");
    hex.SetInsertMode(c.Insert);
    hex.SetNoSizeChange(c.NoSizeChange);
    // Mode and permission are separate settings, so this confirms the mode really took effect.
    ASSERT_EQ(hex.InsertModeActive(), c.Insert);
    Select(c.Start, c.End);

    EXPECT_TRUE(PasteText(c.Pasted));
    EXPECT_EQ(Text(), c.After);
    EXPECT_TRUE(hex.Modified());
    EXPECT_EQ(hex.UndoCount(), 1);

    EXPECT_TRUE(hex.Undo());
    EXPECT_EQ(Text(), "abcdef");
    // A single Undo brings back both the bytes and the unmodified flag.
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

  // A document of fixed size that holds no bytes can take none, so the paste fails and leaves no
  // undo step.
  hex.SetNoSizeChange(true);
  EXPECT_FALSE(PasteText("XY"));
  EXPECT_EQ(hex.DataSize(), 0);
  EXPECT_FALSE(hex.CanUndo());
}

class PastedText : public HexEditorWindow {
 protected:
  void SetUp() override {
    LoadDocument(hex, "abcdef");
    // Each test starts with the caret in the hex pane.
    ASSERT_FALSE(hex.CharField());
  }
  void PutCaretInCharacterPane() {
    // Clicking the character cell of position 0 moves the caret into the character pane.
    const TGridCoord cell = hex.CellOfPosition(0, true);
    Click(cell.X, cell.Y);
    ASSERT_TRUE(hex.CharField());
  }
  // What the text stands for, and whether the user was asked about hex.
  std::pair<std::vector<std::uint8_t>, bool> Read(std::string_view text, bool takeAsBytes) {
    bool asked = false;
    // The callback records that the user was asked, and gives the answer this test chose.
    const TDecodedBytes decoded = BytesOfPastedText(hex, text, [&](TTextFormat) {
      asked = true;
      return takeAsBytes;
    });
    EXPECT_EQ(decoded.Error, "");
    return {decoded.Bytes, asked};
  }
};

TEST_F(PastedText, HexDigitsInTheHexPaneAreOfferedAsBytes) {
  using TBytes = std::vector<std::uint8_t>;
  // In the hex pane, text made of hex digits brings the question: yes gives the bytes, no gives
  // the characters themselves. "hello" is not hex, so no question comes, and in the character pane
  // the question is never asked.
  EXPECT_EQ(Read("41 42", true), std::pair(TBytes{0x41, 0x42}, true));
  EXPECT_EQ(Read("41 42", false), std::pair(TBytes{'4', '1', ' ', '4', '2'}, true));
  EXPECT_EQ(Read("hello", true), std::pair(TBytes{'h', 'e', 'l', 'l', 'o'}, false));
  PutCaretInCharacterPane();
  EXPECT_EQ(Read("41", true), std::pair(TBytes{'4', '1'}, false));
}

TEST_F(PastedText, CharactersGoThroughTheCharacterSet) {
  hex.SetTranslation(ttEBCDIC);
  PutCaretInCharacterPane();
  // Characters go through EBCDIC, not their own codes, and a copy from this pane is made as
  // characters.
  EXPECT_EQ(Read("A1", true).first, (std::vector<std::uint8_t>{0xC1, 0xF1}));
  EXPECT_EQ(CopiedTextFormat(hex), tfCharacters);
  const TDecodedBytes refused = BytesOfPastedText(hex, "[", [](TTextFormat) { return true; });
  // The refusal names the character's position, counted from 1.
  EXPECT_EQ(refused.Error, "Character 1 of the text has no byte in EBCDIC.");
}

}  // namespace

namespace {

TEST(ClipboardLimits, ASelectionTooLargeIsRefusedNamingItsSizeAndTheLimit) {
  // Below 1024 the size is plain bytes, in the singular for 1. From 1024 it is KiB or MiB with one
  // decimal, followed by the exact count; 1536 is 1.5 KiB.
  EXPECT_EQ(ClipboardSizeText(1), "1 byte");
  EXPECT_EQ(ClipboardSizeText(1023), "1023 bytes");
  EXPECT_EQ(ClipboardSizeText(1536), "1.5 KiB (1536 bytes)");
  EXPECT_EQ(ClipboardSizeText(300LL << 20), "300.0 MiB (314572800 bytes)");

  // A size exactly at a limit is accepted. The text limit applies only when copying as text, so
  // one byte past it is still fine as bytes.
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

namespace {

// Cut, Copy and Paste through the commands, with a stand-in clipboard.
class ClipboardCommands : public HexEditorWindow {
 protected:
  void SetUp() override {
    hex.SetAllowInsertMode(true);
    LoadDocument(hex, "abcdef");
  }
  std::string Document() {
    const std::vector<std::uint8_t> bytes = hex.GetBytes(0, hex.DataSize());
    return {bytes.begin(), bytes.end()};
  }
  // The commands object is built from hex, ui and clipboard. Members initialize in declaration
  // order, so these must be declared before it.
  TFakeClipboard clipboard;
  TRecordingProgramUi ui;
  TClipboardCommands commands{hex, ui, clipboard};
};

TEST_F(ClipboardCommands, CutSaysCutAndCopySaysCopied) {
  // SelectRange(1, 3) takes b, c and d, which Cut then removes, leaving "aef".
  hex.SelectRange(1, 3);
  ASSERT_TRUE(commands.Copy(std::nullopt));
  EXPECT_EQ(ui.Status, "Copied 3 bytes.");
  commands.Cut();
  EXPECT_EQ(ui.Status, "Cut 3 bytes.");
  EXPECT_EQ(Document(), "aef");
}

// Text made by Copy As comes back as the bytes it stands for once the user
// says so: hex digits and Base64 alike, in either mode.
TEST_F(ClipboardCommands, HexAndBase64TextPastedBackAreOfferedAsBytes) {
  for (const TTextFormat format : {tfHex, tfBase64}) {
    for (const bool insertMode : {false, true}) {
      SCOPED_TRACE(::testing::Message() << static_cast<int>(format) << (insertMode ? " insert mode" : ""));
      // The literal is split after \xFF because a hex escape takes every hex digit that follows;
      // "\xFFef" would be read as one escape.
      LoadDocument(hex, std::string_view("ab\x01\xFF"
                                         "ef",
                                         6));
      hex.SetInsertMode(insertMode);
      hex.SelectRange(1, 3);
      // Copying in a text format puts text on the clipboard, not the program's own block.
      ASSERT_TRUE(commands.Copy(format));
      EXPECT_FALSE(clipboard.HoldsBlock);
      ui.Asked.clear();
      // The recorded UI answers the coming question with yes.
      ui.Answers = {true};
      // Pasting the three copied bytes over e and f gives 7 bytes in both modes. Overwrite writes
      // two of them over e and f and appends the third; insert replaces the two selected bytes
      // with all three.
      hex.SelectRange(4, 5);
      commands.Paste();
      ASSERT_EQ(ui.Asked.size(), 1u);
      EXPECT_NE(ui.Asked[0].find(format == tfHex ? "hex digits" : "Base64"), std::string::npos) << ui.Asked[0];
      EXPECT_EQ(Document(), std::string("ab\x01\xFF"
                                        "b\x01\xFF",
                                        7));
      EXPECT_EQ(ui.Status, "Pasted 3 bytes.");
    }
  }
}

struct TOwnBlockCase {
  std::vector<std::uint8_t> Block;
  const char* Told;
};

// Blocks of the program's own format that no copy of it makes: each is
// refused with what is wrong, and the document stays.
TEST_F(ClipboardCommands, AMalformedBlockOfTheProgramsOwnFormatIsRefusedSayingWhy) {
  const std::string damaged = "Cannot paste. The bytes on the clipboard are damaged: ";
  const TOwnBlockCase cases[] = {
      {{}, "their block holds 0 bytes, too few for the count of bytes that must begin it."},
      {{1, 0, 0}, "their block holds 3 bytes, too few for the count of bytes that must begin it."},
      {{0xFF, 0xFF, 0xFF, 0xFF, 'x'}, "their count is negative (-1)."},
      {{0x00, 0x00, 0x00, 0x80, 'x'}, "their count is negative (-2147483648)."},
      {{0xFF, 0xFF, 0xFF, 0x7F, 'x'},
       "their count says 2048.0 MiB (2147483647 bytes), but the block holds only 1 byte."},
      {{5, 0, 0, 0, 'x', 'y'}, "their count says 5 bytes, but the block holds only 2 bytes."},
  };
  for (const TOwnBlockCase& c : cases) {
    SCOPED_TRACE(c.Told);
    // Puts the raw block on the clipboard, so Paste reads it through the program's own format.
    clipboard.HoldBlock(c.Block);
    ui.Told.clear();
    commands.Paste();
    ASSERT_EQ(ui.Told.size(), 1u);
    // Damage is reported as a refusal notice, not as a status line.
    EXPECT_EQ(ui.Told[0].Kind, TNotice::Refusal);
    EXPECT_EQ(ui.Told[0].Text, damaged + c.Told);
    EXPECT_EQ(Document(), "abcdef");
    EXPECT_FALSE(hex.Modified());
  }
  // A block may be larger than its count says (the system rounds it up).
  clipboard.HoldBlock({2, 0, 0, 0, 'x', 'y', 0, 0});
  // The count of 2 takes x and y, and the trailing zeros are ignored; they replace a and b.
  hex.SelectRange(0, 1);
  commands.Paste();
  EXPECT_EQ(Document(), "xycdef");
}

TEST_F(ClipboardCommands, AnEmptyBlockPastesNothingAndSaysSo) {
  // A count of zero is not damage: it gives only a status line and no notice.
  clipboard.HoldBlock({0, 0, 0, 0});
  commands.Paste();
  EXPECT_EQ(ui.Status, "The clipboard holds no bytes to paste.");
  EXPECT_TRUE(ui.Told.empty());
  EXPECT_EQ(Document(), "abcdef");
}

#if __has_include(<sys/mman.h>)
// A whole block above the limit is not damaged, only too large. Reserved,
// not touched: only its first page takes memory.
TEST(OwnBlock, AValidBlockAboveTheLimitIsCalledTooLargeNotDamaged) {
  // The count bytes plus one byte past the limit, so the block is whole for its count and only its
  // size is wrong.
  const std::size_t size = OwnBlockCountBytes + MaxClipboardBytes + 1;
  void* const memory =
      ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  ASSERT_NE(memory, MAP_FAILED);
  auto* const block = static_cast<std::uint8_t*>(memory);
  const std::uint32_t count = MaxClipboardBytes + 1;
  // Writes the count little-endian, low byte first.
  for (std::size_t i = 0; i < OwnBlockCountBytes; ++i) block[i] = static_cast<std::uint8_t>(count >> (8 * i));
  const TOwnBlock read = ReadOwnBlock({block, size});
  ::munmap(memory, size);
  // A block that is only too large gives no bytes and its own message, without the "damaged"
  // opening.
  EXPECT_TRUE(read.Bytes.empty());
  EXPECT_EQ(read.Error,
            "The clipboard holds 256.0 MiB (268435457 bytes), too much to paste: at most 256.0 MiB (268435456 bytes) "
            "can be pasted here.");
}
#endif

}  // namespace
