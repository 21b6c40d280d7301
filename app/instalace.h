// The unit instalace: the patch utility's main form TForm1, its stored
// description and its two handlers, with the unit's globals. The form only
// wires: the folder comes from folder_discovery, "Fix it" runs a TPatchRun,
// and the operating system's part comes through TAppPlatform.
#pragma once

#include <string>
#include <vector>

#include "app/app_platform.h"
#include "app/patch_run.h"
#include "hexeditor/hexeditor.h"
#include "platform/ui/forms.h"

// Filled by FormCreate, replaced by the edit box's text on every press of "Fix it".
extern std::string GameFolder;
// The drive letter of the program's own executable.
extern char ProgramDrive;

class TForm1 : public TObject {
 public:
  // Creates the form's controls from its stored description; Edit1 is the
  // host's edit box and hexHost serves the invisible hex editor.
  TForm1(TAppPlatform& platform, TTextControl& edit1, TControlHost& hexHost);

  // The stored description: the form first, then its controls.
  static const std::vector<TControlDescription>& Description();

  TTextControl& Edit1;
  THexEditor Hex;

  // Proposes the game folder from the uninstall entry, or the default one.
  void FormCreate(TObject* sender);
  // "Fix it": the patch run over the edit box's folder; a press while a run
  // waits for the update does nothing.
  void Button1Click(TObject* sender);
  // Patches one renderer executable (TPatchRun::Fix).
  void Fix(const std::string& fileName);

 private:
  TAppPlatform& FPlatform;
  TPatchRun FPatchRun;
};
