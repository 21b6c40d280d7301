// The main form of the patch utility: the folder box, the "Fix it" button and
// the invisible hex editor that patches each file. The handlers are portable;
// the operating system's part comes through TAppPlatform.
#pragma once

#include <string>
#include <vector>

#include "app/update_launcher.h"
#include "hexeditor/hexeditor.h"
#include "platform/ui/forms.h"

// Filled by FormCreate, replaced by the edit box's text on every press of "Fix it".
extern std::string GameFolder;
// The drive letter of the program's own executable.
extern char ProgramDrive;

inline constexpr const char* UninstallKey =
    "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Korvane: Tessarune(TM)";
inline constexpr const char* UninstallValue = "UninstallString";

// The main executable has this size before the game's 1.2 update.
inline constexpr std::int64_t SizeBeforeUpdate = 95232;

// Appends the folder separator (a backslash on Windows) unless the text is
// empty or already ends with one.
std::string AddBackslash(const std::string& text);
// The size of a file or folder entry (low 32 bits), or -1 when there is none.
std::int64_t FileSizeOf(const std::string& name);

// What the form's handlers need of the operating system besides files,
// which they reach through platform/system/filesystem.h.
class TAppPlatform : public TProcessPlatform {
 public:
  // The program's own full path.
  virtual std::string ProgramFileName() = 0;
  // A string value under HKEY_LOCAL_MACHINE, read-only; empty when the key or
  // value is missing. Raises "Invalid data type for '<value>'" for a value
  // that is not a string.
  virtual std::string ReadMachineString(const std::string& key, const std::string& value) = 0;
  // A modal message with one OK button.
  virtual void MessageDlg(const std::string& text, TMsgDlgType type) = 0;
  // Ends the program once the running handler has returned.
  virtual void Terminate() = 0;
};

class TForm1 : public TObject {
 public:
  // Creates the form's controls from its stored description; Edit1 is the
  // host's edit box and hexHost serves the invisible hex editor.
  TForm1(TAppPlatform& platform, TTextControl& edit1, TControlHost& hexHost);

  // The stored description: the form first, then its controls.
  static const std::vector<TControlDescription>& Description();

  TTextControl& Edit1;
  THexEditor Hex;

  void FormCreate(TObject* sender);
  // "Fix it": validates the folder, runs the update when needed, patches the
  // renderer executables, reports each outcome and ends the program.
  void Button1Click(TObject* sender);
  // Patches one renderer executable: its first "4.07" becomes "4.08".
  void Fix(const std::string& fileName);

 private:
  TAppPlatform& FPlatform;
  // Set while a patch run is in progress: a press during the update's wait
  // must not start a second run inside the first.
  bool FPatchRunning = false;
};
