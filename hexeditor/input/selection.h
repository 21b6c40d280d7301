// TSelection: the control's selection as a value. One run of bytes, anchored
// where the selecting began; the three positions are -1 together when
// nothing is selected, as every position field says "none".
//
// In insert mode the caret stands between bytes, so a selection can hold no
// byte at all: dragging back onto the anchor's own byte leaves End one below
// Start. Length counts that as 0 and Contains finds nothing in it, so that
// whatever acts on a non-empty selection treats it as none.
#pragma once

#include <algorithm>

struct TSelection {
  int Anchor = -1;
  int Start = -1;
  int End = -1;
  // While set, caret moves extend the selection instead of clearing it.
  bool Selecting = false;

  bool operator==(const TSelection&) const = default;

  // Whether positions are set, even when they hold no byte.
  bool Exists() const { return Anchor != -1; }
  bool Contains(int position) const { return Exists() && Start <= position && position <= End; }
  int Length() const { return Exists() ? std::max(0, End - Start + 1) : 0; }
  // The anchor, or the caret's byte when nothing is selected.
  int AnchorOr(int caret) const { return Exists() ? Anchor : caret; }
  // The end away from the anchor, or the caret's byte when nothing is selected.
  int ActiveEndOr(int caret) const {
    if (!Exists()) return caret;
    return End == Anchor ? Start : End;
  }

  // The caret moved from the byte from to the byte target. A first
  // extension anchors at from; in insert mode it covers the bytes between
  // the two caret places, and a later one stops before target going forwards.
  void Extend(int from, int target, bool insertMode) {
    if (!Exists()) {
      Anchor = from;
      if (insertMode) {
        if (target < Anchor)
          --Anchor;
        else if (target > Anchor)
          --target;
      }
      Start = std::min(target, Anchor);
      End = std::max(target, Anchor);
    } else if (Anchor > target) {
      Start = target;
      End = Anchor;
    } else {
      if (insertMode) --target;
      Start = Anchor;
      End = target;
    }
  }
  // Nothing selected, and moves no longer extend.
  void Clear() { *this = TSelection{}; }
  // The positions of another selection; Selecting stays as it is, since
  // only the user's keys and mouse arm and disarm it.
  void TakePositions(const TSelection& other) {
    Anchor = other.Anchor;
    Start = other.Start;
    End = other.End;
  }
  // The count bytes from start, anchored at start, as an insertion leaves them.
  static TSelection OfBytes(int start, int count) { return TSelection{start, start, start + count - 1}; }
};
