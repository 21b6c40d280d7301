// A dialog template built in memory, so a program's dialogs need no
// resource script. Positions are in dialog units; a dialog that lays itself
// out when it opens may leave them 0.
#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

class TDialogTemplate {
 public:
  // The predefined window classes a dialog item may name by atom.
  static constexpr WORD ButtonClass = 0x0080;
  static constexpr WORD EditClass = 0x0081;
  static constexpr WORD StaticClass = 0x0082;

  TDialogTemplate(DWORD style, std::wstring_view fontFace, WORD fontPoints, std::wstring_view caption = {},
                  SHORT width = 0, SHORT height = 0);

  void AddItem(DWORD style, WORD id, WORD classAtom, std::wstring_view text, SHORT x = 0, SHORT y = 0, SHORT width = 0,
               SHORT height = 0);

  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(FWords.data()); }

 private:
  void PutDword(DWORD value);
  void PutString(std::wstring_view text);

  std::vector<WORD> FWords;
  static constexpr std::size_t ItemCountWord = 4;  // after the style and the extended style
};
