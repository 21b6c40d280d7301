// Typed characters: hex digits set nibbles or start new bytes, characters
// become bytes through the translation or, after an Alt release, as OEM
// codes; the caret moves on as Right moves it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "hexeditor/document/translation.h"
#include "keys_fixture.h"

namespace {

// Reuses the KeysWindow host and editor together with its helpers Place, Press, Type and Content,
// and adds nothing of its own.
class CharInput : public KeysWindow {};

// One typing scenario per row. An empty document skips LoadDocument, so the editor keeps its empty
// document. A selectFrom of -1 places only the caret. selStartAfter and selEndAfter are -1 when
// nothing may stay selected.
struct TypingCase {
  const char* name;
  Bytes8 document;  // empty: the empty document
  bool insertMode;
  bool swapNibbles;
  int selectFrom, selectTo;  // -1: nothing selected
  TGridCoord caret;
  std::string_view typed;
  Bytes8 after;
  TGridCoord caretAfter;
  int selStartAfter, selEndAfter;
};

// All eight bytes fit in row 0. Byte 4, 0x12, has two different nibbles, so a swapped write shows:
// 'a' in the first column gives 0xA2 normally and 0x1A swapped.
const Bytes8 kEight{0x00, 0x01, 0x02, 0x03, 0x12, 0x05, 0x06, 0x77};

// Byte 4 (0x12) has its hex columns at 10 and 11 and its character at 39.
TEST_F(CharInput, TypedCharactersEditTheByteAtTheCaret) {
  // Each expected value follows from the row rule 2k + 2. For example, "aF" at column 10 first
  // sets byte 4's high nibble (0x12 becomes 0xA2, caret to 11). F then sets the low nibble (0xAF)
  // and moves the caret to 12, byte 5's first column. With selection 2 to 4 and caret at 6 (byte
  // 2), insert mode replaces three bytes with one 0x50. In the empty document, "73" leaves 0x73
  // plus a selected zero at byte 1, with the caret at column 4.
  const TypingCase kCases[] = {
      {"first digit, high nibble",
       kEight,
       false,
       false,
       -1,
       -1,
       {10, 0},
       "a",
       Spliced(kEight, 4, 1, {0xA2}),
       {11, 0},
       -1,
       -1},
      {"both digits, on to the next byte",
       kEight,
       false,
       false,
       -1,
       -1,
       {10, 0},
       "aF",
       Spliced(kEight, 4, 1, {0xAF}),
       {12, 0},
       -1,
       -1},
      {"swapped: the first column is the low nibble",
       kEight,
       false,
       true,
       -1,
       -1,
       {10, 0},
       "a",
       Spliced(kEight, 4, 1, {0x1A}),
       {11, 0},
       -1,
       -1},
      {"swapped, both digits",
       kEight,
       false,
       true,
       -1,
       -1,
       {10, 0},
       "aF",
       Spliced(kEight, 4, 1, {0xFA}),
       {12, 0},
       -1,
       -1},
      {"the last byte's second column: the caret stays",
       kEight,
       false,
       false,
       -1,
       -1,
       {17, 0},
       "9",
       Spliced(kEight, 7, 1, {0x79}),
       {17, 0},
       -1,
       -1},
      {"overwrite clears the selection first",
       kEight,
       false,
       false,
       1,
       3,
       {4, 0},
       "c",
       Spliced(kEight, 1, 1, {0xC1}),
       {5, 0},
       -1,
       -1},
      {"not a digit", kEight, false, false, -1, -1, {10, 0}, "g- ", kEight, {10, 0}, -1, -1},
      {"insert: the first digit inserts a byte",
       kEight,
       true,
       false,
       -1,
       -1,
       {10, 0},
       "7",
       Spliced(kEight, 4, 0, {0x70}),
       {11, 0},
       -1,
       -1},
      {"insert: the second digit completes it",
       kEight,
       true,
       false,
       -1,
       -1,
       {10, 0},
       "73",
       Spliced(kEight, 4, 0, {0x73}),
       {12, 0},
       -1,
       -1},
      {"insert: the second column changes a nibble",
       kEight,
       true,
       false,
       -1,
       -1,
       {11, 0},
       "5",
       Spliced(kEight, 4, 1, {0x15}),
       {12, 0},
       -1,
       -1},
      {"insert: three bytes selected become one",
       kEight,
       true,
       false,
       2,
       4,
       {6, 0},
       "5",
       Spliced(kEight, 2, 3, {0x50}),
       {7, 0},
       -1,
       -1},
      {"insert, swapped: three bytes selected",
       kEight,
       true,
       true,
       2,
       4,
       {6, 0},
       "5",
       Spliced(kEight, 2, 3, {0x05}),
       {7, 0},
       -1,
       -1},
      {"insert, empty: the first digit appends", {}, true, false, -1, -1, {2, 0}, "7", {0x70}, {3, 0}, -1, -1},
      {"insert, empty: a completed byte is followed by a selected zero",
       {},
       true,
       false,
       -1,
       -1,
       {2, 0},
       "73",
       {0x73, 0x00},
       {4, 0},
       1,
       1},
      {"insert, empty: the next digit replaces the zero",
       {},
       true,
       false,
       -1,
       -1,
       {2, 0},
       "734",
       {0x73, 0x40},
       {5, 0},
       -1,
       -1},
      {"overwrite, empty: nothing is written", {}, false, false, -1, -1, {2, 0}, "7a", {}, {2, 0}, -1, -1},
      {"character pane: through the translation",
       kEight,
       false,
       false,
       -1,
       -1,
       {39, 0},
       "A",
       Spliced(kEight, 4, 1, {0x41}),
       {40, 0},
       -1,
       -1},
      {"character pane: control characters are refused",
       kEight,
       false,
       false,
       -1,
       -1,
       {39, 0},
       "\r\t\b\x1B",
       kEight,
       {39, 0},
       -1,
       -1},
      {"character pane, insert: before the caret's byte, which keeps the caret",
       kEight,
       true,
       false,
       -1,
       -1,
       {39, 0},
       "AB",
       Spliced(kEight, 4, 0, {0x41, 0x42}),
       {41, 0},
       -1,
       -1},
      {"character pane, insert: replaces the selection",
       kEight,
       true,
       false,
       2,
       4,
       {37, 0},
       "A",
       Spliced(kEight, 2, 3, {0x41}),
       {38, 0},
       -1,
       -1},
  };
  // Every case builds its own host and editor, so insert mode, swapped nibbles and selections from
  // one case cannot leak into the next.
  for (const TypingCase& c : kCases) {
    THeadlessHost caseHost(kRoomyClient);
    THexEditor editor(caseHost);
    caseHost.CreateHandle(editor);
    if (!c.document.empty()) LoadDocument(editor, c.document);
    editor.SetSwapNibbles(c.swapNibbles);
    // The caret goes to the first selected byte before SetSelEnd extends from it. That is why the
    // assertion expects SelStart to equal selectFrom, and why each case's caret must be that
    // byte's cell.
    if (c.selectFrom >= 0) {
      editor.MoveColRow(c.caret.X, c.caret.Y, true, true);
      editor.SetSelEnd(c.selectTo);
      ASSERT_EQ(editor.SelStart(), c.selectFrom) << c.name;
    } else {
      editor.MoveColRow(c.caret.X, c.caret.Y, true, true);
    }
    ASSERT_EQ((TGridCoord{editor.Col(), editor.Row()}), c.caret) << c.name;
    // The Insert key flips the mode only after insert mode is allowed. A press and release leaves
    // the editor in insert mode before any typing.
    if (c.insertMode) {
      editor.SetAllowInsertMode(true);
      caseHost.PressKey(vk::Insert);
      caseHost.ReleaseKey(vk::Insert);
    }

    // Characters arrive through TypeChar alone, with no key presses and no Shift, so only the
    // character path is exercised.
    for (char character : c.typed) caseHost.TypeChar(character);

    // The whole document is compared, so a byte inserted or removed by a splice shows up as a
    // shift of every later byte.
    EXPECT_EQ(editor.GetBytes(0, editor.DataSize()), c.after) << c.name;
    EXPECT_EQ((TGridCoord{editor.Col(), editor.Row()}), c.caretAfter) << c.name;
    EXPECT_EQ(editor.SelStart(), c.selStartAfter) << c.name;
    EXPECT_EQ(editor.SelEnd(), c.selEndAfter) << c.name;
  }
}

// 'é' is 0xE9 in the ANSI page and another code in the OEM page.
constexpr char kEAcute = '\xE9';

// Releasing Alt alone arms AltCodeInput. In the character pane, the next accepted character is
// stored as its OEM code: it bypasses the translation and the refusal of control characters.
TEST_F(CharInput, AnAltReleaseMakesTheNextCharacterAnOemCode) {
  LoadDocument(hex, kEight);
  // If both paths gave the same byte for 'é', the later content check could not tell them apart.
  ASSERT_NE(AnsiToOemChar(kEAcute), TranslateFromInput(ttAnsi, kEAcute)) << "the two paths must differ here";
  Place({37, 0});
  // Menu is Alt's virtual key. Pressing and releasing it with no other key in between arms the alt
  // code.
  const auto altCode = [&](char character) {
    host.PressKey(vk::Menu);
    host.ReleaseKey(vk::Menu);
    EXPECT_TRUE(hex.AltCodeInput());
    host.TypeChar(character);
  };
  altCode('\x05');  // below 32, yet stored
  EXPECT_FALSE(hex.AltCodeInput()) << "an accepted character ends the code";
  host.TypeChar(kEAcute);  // typed normally: the translation again
  altCode(kEAcute);
  // The caret starts at 37, byte 2, in overwrite mode. So bytes 2, 3 and 4 receive the OEM 0x05,
  // the translated 'é' (0xE9) and the OEM 'é', and the caret ends on byte 5 at column 40.
  EXPECT_EQ(Content(), Spliced(kEight, 2, 3, {AnsiToOemChar('\x05'), 0xE9, AnsiToOemChar(kEAcute)}));
  EXPECT_EQ(Caret(), (TGridCoord{40, 0}));

  // Another key released after Alt: a control character is refused again.
  host.PressKey(vk::Menu);
  host.ReleaseKey(vk::Menu);
  // Any other key after the Alt release disarms the alt code before a character arrives.
  Press('X');
  EXPECT_FALSE(hex.AltCodeInput());
  // With the alt code disarmed, 0x05 is a control character again. It is refused, so byte 5 keeps
  // its value and the caret stays at 40.
  host.TypeChar('\x05');
  EXPECT_EQ(hex.GetMemory(5), kEight[5]);
  EXPECT_EQ(Caret(), (TGridCoord{40, 0}));
}

// At column 10, '3' is a hex digit that sets byte 4's high nibble: 0x12 becomes 0x32. The alt code
// stays armed because only the character pane consumes it.
TEST_F(CharInput, TheHexPaneNeitherReadsNorEndsAnAltCode) {
  LoadDocument(hex, kEight);
  Place({10, 0});
  host.PressKey(vk::Menu);
  host.ReleaseKey(vk::Menu);
  host.TypeChar('3');
  EXPECT_EQ(hex.GetMemory(4), 0x32);
  EXPECT_TRUE(hex.AltCodeInput());
}

// At column 10, "45" makes byte 4 0x45 and moves to column 12 (byte 5), while 'g' and '\r' are
// refused. Tab switches to byte 5's character at 40, 'A' stores 0x41 and '\t' is refused. None of
// these characters reach OnKeyPress.
TEST_F(CharInput, CharactersNeverReachOnKeyPress) {
  LoadDocument(hex, kEight);
  std::string pressed;
  hex.OnKeyPress = [&](TObject*, char& key) { pressed += key; };
  Place({10, 0});
  Type("45g\r");
  Press(vk::Tab);
  Type("A\t");
  EXPECT_EQ(pressed, "");
  EXPECT_EQ(Content(), Spliced(kEight, 4, 2, {0x45, 0x41}));
}


// Keys as a window system delivers them while typing: an upper-case letter
// comes with Shift pressed before its key and released after its character.
void TypeAsKeys(THeadlessHost& host, std::string_view text) {
  // The key code is the upper-case letter, so 'b' and 'B' both press key 'B'. Digits and other
  // characters use their own code.
  for (const char character : text) {
    // Only A to Z are wrapped in Shift. This mirrors a keyboard where Shift is held for a capital.
    const bool upper = character >= 'A' && character <= 'Z';
    const int key = character >= 'a' && character <= 'z' ? character - 'a' + 'A' : character;
    if (upper) host.PressKey(vk::Shift);
    host.PressKey(key);
    host.TypeChar(character);
    host.ReleaseKey(key);
    if (upper) host.ReleaseKey(vk::Shift);
  }
}

// Shift arms selecting, but the caret's move after a typed character is no
// selecting move: every character is stored and none replaces another.
TEST(ShiftedTyping, EveryTypedCharacterIsStoredInBothPanesAndModes) {
  // The first two bytes are 'A' and 'B', so an overwrite that writes letters over them must still
  // change the bytes visibly.
  const Bytes8 start{0x41, 0x42, 0x00, 0x10, 0x20, 0x30, 0x40, 0x50};
  struct Case {
    const char* name;
    Bytes8 document;  // empty: the empty document
    bool charPane;
    bool insert;
    std::string_view typed;
    Bytes8 after;
  };
  // In the empty-document row, "AA" completes 0xAA and appends a selected zero. Shifted 'B' and
  // unshifted 'b' replace that zero with 0xBB, and 'C' replaces the next zero with 0xC0. The caret
  // then rests on the second column and no further zero is added.
  const Case kCases[] = {
      {"hex, overwrite, upper case", start, false, false, "AABBCCDD", Spliced(start, 0, 4, {0xAA, 0xBB, 0xCC, 0xDD})},
      {"hex, overwrite, mixed case", start, false, false, "aBcD12", Spliced(start, 0, 3, {0xAB, 0xCD, 0x12})},
      {"hex, insert, upper case", start, false, true, "AABBCCDD", Spliced(start, 0, 0, {0xAA, 0xBB, 0xCC, 0xDD})},
      {"hex, insert, mixed case", start, false, true, "aBcD12", Spliced(start, 0, 0, {0xAB, 0xCD, 0x12})},
      {"characters, overwrite, upper case", start, true, false, "XYZW", Spliced(start, 0, 4, {'X', 'Y', 'Z', 'W'})},
      {"characters, overwrite, mixed case", start, true, false, "xYzW1", Spliced(start, 0, 5, {'x', 'Y', 'z', 'W', '1'})},
      {"characters, insert, upper case", start, true, true, "XYZW", Spliced(start, 0, 0, {'X', 'Y', 'Z', 'W'})},
      {"characters, insert, mixed case", start, true, true, "xYzW1", Spliced(start, 0, 0, {'x', 'Y', 'z', 'W', '1'})},
      // Each completed last byte is followed by a selected zero byte that
      // the next digit replaces, Shift or not.
      {"hex, insert, empty document", {}, false, true, "AAbBC", {0xAA, 0xBB, 0xC0}},
  };
  // A fresh host and editor per case; insert mode is always allowed but only switched on when the
  // case asks for it.
  for (const Case& c : kCases) {
    THeadlessHost host(kRoomyClient);
    THexEditor editor(host);
    host.CreateHandle(editor);
    if (!c.document.empty()) LoadDocument(editor, c.document);
    editor.SetAllowInsertMode(true);
    if (c.insert) {
      host.PressKey(vk::Insert);
      host.ReleaseKey(vk::Insert);
    }
    // Column 2 is byte 0's first hex column. 2 * BytesPerLine + 3 is byte 0's character column (35
    // with 16 bytes per line). The empty document keeps its only cell, (2, 0).
    if (!c.document.empty()) editor.MoveColRow(c.charPane ? 2 * editor.BytesPerLine() + 3 : 2, 0, true, true);

    TypeAsKeys(host, c.typed);

    EXPECT_EQ(editor.GetBytes(0, editor.DataSize()), c.after) << c.name;
    // A length of zero shows that Shift, pressed for each capital, never left a selection behind
    // the caret's move.
    EXPECT_EQ(editor.SelLength(), 0) << c.name;
  }
}

}  // namespace
