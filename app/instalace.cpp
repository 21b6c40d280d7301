/*
 * Holds the main form's stored description, the hex editor's setup and the form's two handlers,
 * which share the globals GameFolder and ProgramDrive. TMainForm builds the window from
 * Description(), and then the constructor configures Hex from the last entry of that same list.
 * FormCreate proposes a folder in the edit box, using the uninstall entry or else the default.
 * Each press of "Fix it" reads the edit box back into GameFolder and passes it, with ProgramDrive,
 * to the one TPatchRun the form owns.
 */
#include "app/instalace.h"

#include "app/folder_discovery.h"
#include "app/paths.h"

std::string GameFolder;
char ProgramDrive = '\0';

namespace {

// A negative height sets the character height rather than the cell height, as in the Windows font
// convention.
TFont ArialBold12CentralEuropean() {
  TFont font;
  font.Name = "Arial";
  font.Height = -16;
  font.Bold = true;
  font.Charset = EASTEUROPE_CHARSET_VALUE;
  return font;
}

}  // namespace

const std::vector<TControlDescription>& TForm1::Description() {
  // Built once, on the first call, by a static local initialised from the lambda, so every caller
  // gets the same list for the life of the program.
  static const std::vector<TControlDescription> description = [] {
    std::vector<TControlDescription> d;
    d.push_back({.Name = "Form1", .Kind = TControlKind::Form, .Left = 141, .Top = 216, .Width = 517,
                 .Height = 177, .Caption = "Korvane DX8 fix"});
    d.push_back({.Name = "Label1", .Kind = TControlKind::Label, .Left = 17, .Top = 126, .Width = 467,
                 .Height = 13,
                 .Caption = "Tento update potřebujete pouze v případě, když vám hra píše "
                            "\"Sorry, DirectX 6 or later is required\"",
                 .WordWrap = true});
    d.push_back({.Name = "Label2", .Kind = TControlKind::Label, .Left = 164, .Top = 20, .Width = 201,
                 .Height = 19, .Caption = "Korvane DirectX 8.0 patch", .Font = ArialBold12CentralEuropean(),
                 .ParentFont = false, .Alignment = TAlignment::taCenter});
    d.push_back({.Name = "Edit1", .Kind = TControlKind::Edit, .Left = 16, .Top = 63, .Width = 473, .Height = 21,
                 .Caption = "Edit1", .TabOrder = 0});
    d.push_back({.Name = "Button1", .Kind = TControlKind::Button, .Left = 226, .Top = 93, .Width = 75,
                 .Height = 25, .Caption = "Fix it", .TabOrder = 1});
    // Hex must stay the last entry, because the constructor reads its stored properties through
    // Description().back().
    d.push_back({.Name = "Hex", .Kind = TControlKind::Custom, .Left = 208, .Top = 168, .Width = 320,
                 .Height = 120, .TabOrder = 2, .Visible = false});
    return d;
  }();
  return description;
}

TForm1::TForm1(TAppPlatform& platform, TTextControl& edit1, TControlHost& hexHost)
    : Edit1(edit1), Hex(hexHost), FPlatform(platform), FPatchRun(platform, Hex) {
  // The hex editor's stored properties, in the order a form stores them.
  const TControlDescription& stored = Description().back();
  // Bounds are left, top, right, bottom, so 208, 168, 320 by 120 becomes {208, 168, 528, 288}.
  Hex.Bounds = {stored.Left, stored.Top, stored.Left + stored.Width, stored.Top + stored.Height};
  Hex.Visible = stored.Visible;
  Hex.TabOrder = stored.TabOrder;
  Hex.SetCursor(crIBeam);
  Hex.SetBytesPerColumn(2);
  Hex.SetTranslation(ttAnsi);
  Hex.BackupExtension = ".bak";
  Hex.SetOffsetDisplay(odHex);
  Hex.SetBytesPerLine(16);
  TColors& colors = Hex.Colors();
  colors.SetBackground(clWindow);
  colors.SetPositionBackground(clMaroon);
  colors.SetPositionText(clWhite);
  colors.SetChangedBackground(11075583);
  colors.SetChangedText(clMaroon);
  colors.SetCursorFrame(clNavy);
  colors.SetOffset(clBlack);
  colors.SetOddColumn(clBlue);
  colors.SetEvenColumn(clNavy);
  Hex.SetFocusFrame(true);
  Hex.Font.Name = "Courier";
  Hex.Font.Height = -16;
  Hex.Font.Color = clWindowText;
  Hex.Font.Charset = DEFAULT_CHARSET_VALUE;
  Hex.Font.Bold = false;
  Hex.SetOffsetSeparator(':');
  // The design-time column widths; the first layout recomputes them all.
  Hex.SetColCount(51);
  Hex.SetColWidths(0, 36);
  // Column 1 gets 9, and columns 5, 9, …, 33 get 18, because (col - 1) % 4 is 0 there and col > 1
  // excludes column 1. Every other column up to 33 gets 9.
  for (int col = 1; col <= 33; ++col) Hex.SetColWidths(col, (col - 1) % 4 == 0 && col > 1 ? 18 : 9);
  for (int col = 34; col <= 50; ++col) Hex.SetColWidths(col, 9);
  // Called only after every stored property above has been set.
  Hex.Loaded();
}

void TForm1::FormCreate(TObject* /*sender*/) {
  const std::string drive = DrivePartOf(FPlatform.ProgramFileName());
  // For "C:\Tools\fix.exe", DrivePartOf gives "C:" and the letter is 'C'. A network path gives
  // "\\server\share", whose first character is a backslash. A path with no drive leaves '\0'.
  ProgramDrive = drive.empty() ? '\0' : drive.front();
  // A GameFolder already set before this point is parsed as an uninstall text instead of the
  // registry value. With the registry value missing, the text is empty, the parse gives empty and
  // the default folder is proposed.
  if (GameFolder.empty()) GameFolder = FPlatform.ReadMachineString(UninstallKey, UninstallValue);
  GameFolder = FolderFromUninstallString(GameFolder);
  if (GameFolder.empty()) GameFolder = DefaultGameFolder;
  Edit1.SetText(GameFolder);
}

void TForm1::Button1Click(TObject* /*sender*/) {
  // RunAndWait keeps handling window messages while the update runs, so this guard stops a second
  // press from starting a run inside the first.
  if (FPatchRun.Running()) return;
  // "D:\Games" becomes "D:\Games\". An empty box stays empty, so the game's files are then looked
  // up by bare name.
  GameFolder = AddBackslash(Edit1.Text());
  FPatchRun.Run(GameFolder, ProgramDrive);
}

void TForm1::Fix(const std::string& fileName) { FPatchRun.Fix(fileName); }
