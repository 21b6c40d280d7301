#include "platform/win32/dialog_template.h"

TDialogTemplate::TDialogTemplate(DWORD style, std::wstring_view fontFace, WORD fontPoints, std::wstring_view caption,
                                 SHORT width, SHORT height) {
  PutDword(style | DS_SETFONT);
  PutDword(0);          // extended style
  FWords.push_back(0);  // item count, raised by AddItem
  FWords.push_back(0);  // x and y: the dialog is centred or placed when it opens
  FWords.push_back(0);
  FWords.push_back(static_cast<WORD>(width));
  FWords.push_back(static_cast<WORD>(height));
  FWords.push_back(0);  // no menu
  FWords.push_back(0);  // the standard dialog class
  PutString(caption);
  FWords.push_back(fontPoints);
  PutString(fontFace);
}

void TDialogTemplate::AddItem(DWORD style, WORD id, WORD classAtom, std::wstring_view text, SHORT x, SHORT y,
                              SHORT width, SHORT height) {
  ++FWords[ItemCountWord];
  if (FWords.size() % 2 != 0) FWords.push_back(0);  // items start on a DWORD boundary
  PutDword(style | WS_CHILD | WS_VISIBLE);
  PutDword(0);
  for (const SHORT value : {x, y, width, height}) FWords.push_back(static_cast<WORD>(value));
  FWords.push_back(id);
  FWords.push_back(0xFFFF);
  FWords.push_back(classAtom);
  PutString(text);
  FWords.push_back(0);  // no creation data
}

void TDialogTemplate::PutDword(DWORD value) {
  FWords.push_back(LOWORD(value));
  FWords.push_back(HIWORD(value));
}

void TDialogTemplate::PutString(std::wstring_view text) {
  FWords.insert(FWords.end(), text.begin(), text.end());
  FWords.push_back(0);
}
