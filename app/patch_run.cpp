/*
 * Carries out the "Fix it" run against one game folder. It first checks that the folder holds the
 * game, then runs the update when the main executable still has its old size. It then patches each
 * renderer executable that exists through the shared hex editor. FRunning is set for the length of
 * Run, so the form can refuse a press while the update's message-pumping wait is in progress.
 */
#include "app/patch_run.h"

#include "app/paths.h"
#include "platform/scope_exit.h"
#include "platform/system/filesystem.h"

void TPatchRun::Run(const std::string& gameFolder, char programDrive) {
  FRunning = true;
  // Clears FRunning on every way out of Run, the early return included.
  const TScopeExit runEnd{[this] { FRunning = false; }};

  // The game's names are case-insensitive, as on the file system it was made for.
  const auto gameFile = [&gameFolder](const char* name) { return MatchFileNameCase(gameFolder + name); };
  if (!FileExists(gameFile("Korvane.exe"))) {
    FPlatform.MessageDlg("Toto není herní adresář", mtError);
    return;
  }
  // FileSizeLow32 gives -1 for a missing file, and that never equals SizeBeforeUpdate, so the
  // update only runs for a main executable of exactly 95,232 bytes.
  if (FileSizeLow32(gameFile("KORVANE.EXE")) == SizeBeforeUpdate)
    RunAndWait(FPlatform, std::string(1, programDrive) + ":\\Updates\\Korvane\\kor_1_2.exe", SW_SHOWNORMAL_VALUE);
  for (const char* name : {"D3D.EXE", "3DFX.EXE", "software.exe"}) SetArchiveOnlyAttribute(gameFile(name));
  for (const char* name : {"D3D.EXE", "3Dfx.EXE", "software.exe"})
    if (FileExists(gameFile(name))) Fix(gameFile(name));
  FPlatform.MessageDlg(
      "Toto je neoficiální update -  pokud chcete po jeho instalaci nainstalovavat oficiální patch, musíte hru "
      "nejprve ODINSTALOVAT a poté znovu nainstalovat.",
      mtInformation);
  FPlatform.Terminate();
}

void TPatchRun::Fix(const std::string& fileName) {
  if (!FHex.LoadFromFile(fileName)) {
    FPlatform.MessageDlg("Chyba během upravování souboru " + fileName, mtError);
    return;
  }
  std::uint8_t pattern[] = {'4', '.', '0', '7'};
  const int position = FHex.Find(pattern, 4, 1, 2000000, false, false);
  if (position == -1) {
    FPlatform.MessageDlg("Soubor " + fileName + " je již upraven.", mtInformation);
    return;
  }
  // A raw write leaves the document unmodified, so the save makes no backup.
  FHex.SetMemory(position + 3, '8');
  if (!FHex.SaveToFile(fileName)) FPlatform.MessageDlg("Chyba během upravování souboru " + fileName, mtError);
}
