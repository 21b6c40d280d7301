/*
 * ShowChecksumDialog builds an in-memory template with a range line, a label and read-only edit
 * per checksum kind, Copy and Close. It then runs the dialog modally, passing the outcome's
 * address as the init parameter. ChecksumProc stores that pointer under DWLP_USER at WM_INITDIALOG
 * and reads it back for Copy. The modal call returns only after EndDialog, so the caller's outcome
 * outlives every message that reads it.
 */
#include "hexedit/win32/checksum_dialog.h"

#include <cstring>
#include <string>

#include "hexedit/win32/clipboard.h"
#include "hexedit/win32/dialogs.h"
#include "hexedit/window_texts.h"
#include "platform/scope_exit.h"
#include "platform/system/win32/unicode.h"
#include "platform/win32/dialog_template.h"
#include "platform/win32/message_dialog.h"

namespace {

INT_PTR CALLBACK ChecksumProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      const auto& outcome = *reinterpret_cast<const TChecksumOutcome*>(lParam);
      ::SetDlgItemTextW(dialog, ChecksumRangeId, WideFromUtf8(ChecksumRangeText(outcome.Range)).c_str());
      // Digest i goes to the control FirstDigestId + i, following the order of Digests.
      for (std::size_t i = 0; i < outcome.Digests.size(); ++i)
        ::SetDlgItemTextW(dialog, FirstDigestId + static_cast<int>(i), WideFromUtf8(outcome.Digests[i]).c_str());
      return TRUE;  // the first digest takes the focus; Enter closes
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case CopyChecksumsId: {
          const auto& outcome = *reinterpret_cast<const TChecksumOutcome*>(::GetWindowLongPtrW(dialog, DWLP_USER));
          // On failure a message box appears and the dialog stays open.
          if (!PutTextOnClipboard(dialog, ChecksumReport(outcome)))
            ShowMessageDialog(std::string(ProgramTitle), "Cannot put the checksums on the clipboard.", IDI_EXCLAMATION);
          return TRUE;
        }
        // Close, Escape and the system menu's close all end the dialog the same way; its result is
        // not used.
        case IDOK:
        case IDCANCEL:
          ::EndDialog(dialog, IDOK);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

}  // namespace

void ShowChecksumDialog(HWND owner, const TChecksumOutcome& outcome) {
  // Sizes are in dialog units: the field's left edge is 7 + 36 + 4 = 47 and its width is 340 - 47
  // - 7 = 286.
  constexpr SHORT Width = 340;
  constexpr SHORT LabelWidth = 36;
  constexpr SHORT FieldLeft = 7 + LabelWidth + 4;
  constexpr SHORT FieldWidth = Width - FieldLeft - 7;
  constexpr SHORT RowHeight = 18;
  constexpr SHORT FirstRow = 24;
  // 24 + 4 × 18 + 6 = 102, so the dialog is 123 units high.
  constexpr SHORT ButtonsTop = FirstRow + 4 * RowHeight + 6;
  TDialogTemplate dialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, L"MS Shell Dlg", 8,
                         L"Checksums", Width, ButtonsTop + 21);
  dialog.AddItem(SS_LEFT | SS_NOPREFIX, ChecksumRangeId, TDialogTemplate::StaticClass, L"", 7, 8, Width - 14, 8);
  for (std::size_t i = 0; i < std::size(AllChecksumKinds); ++i) {
    const auto top = static_cast<SHORT>(FirstRow + static_cast<int>(i) * RowHeight);
    // 0xFFFF is the ID the labels share; nothing addresses them.
    dialog.AddItem(SS_LEFT, 0xFFFF, TDialogTemplate::StaticClass,
                   WideFromUtf8(std::string(ChecksumName(AllChecksumKinds[i])) + ":"), 7, static_cast<SHORT>(top + 2),
                   LabelWidth, 8);
    // Read-only but selectable, so a single digest can be copied too.
    dialog.AddItem(WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_READONLY, static_cast<WORD>(FirstDigestId + i),
                   TDialogTemplate::EditClass, L"", FieldLeft, top, FieldWidth, 12);
  }
  // Copy starts at 340 - 7 - 50 - 4 - 50 = 229 and Close at 283. WS_GROUP begins a new group after
  // the fields.
  dialog.AddItem(BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, CopyChecksumsId, TDialogTemplate::ButtonClass, L"&Copy",
                 Width - 7 - 50 - 4 - 50, ButtonsTop, 50, 14);
  dialog.AddItem(BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, TDialogTemplate::ButtonClass, L"Close", Width - 7 - 50,
                 ButtonsTop, 50, 14);
  ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), dialog.Get(), owner, Guarded<ChecksumProc>,
                            reinterpret_cast<LPARAM>(&outcome));
}
