// Ten row markers. A marker holds a grid row, not a byte: edits before it
// change what the marked row shows, and nothing but SetMarker moves it.
#include "hexeditor/hexeditor.h"

void THexEditor::SetMarker(int index, int row) {
  if (index < 0 || index >= MarkerCount) throw Exception("SetMarker : Invalid marker index");
  int& marker = FMarkers[static_cast<std::size_t>(index)];
  if (marker == row) return;
  marker = row;
  // The marker column shows it.
  Invalidate();
}

int THexEditor::GetMarker(int index) const {
  const int marker = FMarkers.at(static_cast<std::size_t>(index));
  return marker == -1 ? Row() : marker;
}

int THexEditor::MarkerOfRow(int row) const {
  for (int index = 0; index < MarkerCount; ++index)
    if (FMarkers[static_cast<std::size_t>(index)] == row) return index;
  return -1;
}
