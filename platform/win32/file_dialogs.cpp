/*
 * Runs the system Open and Save As dialogs through one helper. The helper fills an OPENFILENAMEW
 * with a single all-files filter and a large name buffer. It returns the chosen path as UTF-8, or
 * nothing when the dialog is cancelled or fails.
 */
#include "platform/win32/file_dialogs.h"

#include <commdlg.h>

#include <vector>

#include "platform/system/win32/unicode.h"

namespace {

// Pairs of description and pattern, each ended by a null, the list by two.
constexpr wchar_t AllFilesFilter[] = L"All files (*.*)\0*.*\0";
constexpr DWORD NameBufferLength = 32768;  // long paths too

std::optional<std::string> RunFileDialog(HWND owner, const std::string& initial, DWORD flags, bool save) {
  std::vector<wchar_t> name(NameBufferLength, L'\0');
  const std::wstring start = WideFromUtf8(initial);
  // A starting name too long for the buffer is left out; the zero-filled vector keeps a copied
  // name terminated.
  if (start.size() < name.size()) std::copy(start.begin(), start.end(), name.begin());
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = AllFilesFilter;
  dialog.lpstrFile = name.data();
  dialog.nMaxFile = NameBufferLength;
  // OFN_NOCHANGEDIR keeps browsing from changing the process's current directory.
  dialog.Flags = flags | OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  const BOOL chosen = save ? ::GetSaveFileNameW(&dialog) : ::GetOpenFileNameW(&dialog);
  if (!chosen) return std::nullopt;
  return Utf8FromWide(name.data());
}

}  // namespace

std::optional<std::string> ChooseFileToOpen(HWND owner) {
  return RunFileDialog(owner, {}, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST, false);
}

std::optional<std::string> ChooseFileToSave(HWND owner, const std::string& suggested) {
  return RunFileDialog(owner, suggested, OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, true);
}
