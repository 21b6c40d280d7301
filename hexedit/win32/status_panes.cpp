/*
 * Holds the status bar's texts and lays its parts out again after any change that matters.
 * SetTexts and SetMessage skip the layout when the text is unchanged. Resize lays out once the bar
 * has followed its parent. LayOut measures each text in the bar's font and applies the edges and
 * texts that LayOutStatusBar returns.
 */
#include "hexedit/win32/status_panes.h"

#include "hexedit/status_layout.h"
#include "hexedit/window_view.h"
#include "platform/win32/gdi_values.h"

TStatusPanes::TStatusPanes(HWND parent, int id) : FBar(parent, id), FTexts(spCount) {}

void TStatusPanes::SetTexts(std::vector<std::string> texts) {
  // Equal texts leave the bar untouched, so a repeated refresh costs no redraw.
  if (texts == FTexts) return;
  FTexts = std::move(texts);
  LayOut();
}

void TStatusPanes::SetMessage(const std::string& text) {
  if (FTexts.empty() || FTexts.front() == text) return;
  FTexts.front() = text;
  LayOut();
}

int TStatusPanes::Resize() {
  const int height = FBar.Resize();
  LayOut();
  return height;
}

void TStatusPanes::LayOut() {
  // A part's text sits inside its sunken edges with a margin on each side.
  const TStatusMeasures measures{.BarWidth = FBar.Width(),
                                 .PartPadding = 2 * ::GetSystemMetrics(SM_CXEDGE) + ScaleToScreen(8),
                                 .GripWidth = ::GetSystemMetrics(SM_CXVSCROLL),
                                 .WidthStep = ScaleToScreen(8)};
  const TStatusLayout layout = LayOutStatusBar(
      FTexts, [this](const std::string& text) { return FBar.TextWidth(text); }, measures);
  FBar.SetPartRights(layout.Rights);
  for (std::size_t part = 0; part < layout.Texts.size(); ++part)
    FBar.SetText(static_cast<int>(part), layout.Texts[part]);
}
