// "Fix it": checks that a folder is the game's, runs the game's 1.2 update
// when the main executable is still the old one, makes the three renderer
// executables writable and patches each that exists through the hex editor,
// whose "4.07" becomes "4.08". Every outcome is a message; a run that gets
// to the end ends the program.
#pragma once

#include <cstdint>
#include <string>

#include "app/app_platform.h"
#include "hexeditor/hexeditor.h"

// The main executable has this size before the game's 1.2 update.
inline constexpr std::int64_t SizeBeforeUpdate = 95232;

class TPatchRun {
 public:
  TPatchRun(TAppPlatform& platform, THexEditor& hex) : FPlatform(platform), FHex(hex) {}

  // True while a run waits for the update, whose wait lets the window's
  // handlers run: a press then must not start a second run inside the first.
  bool Running() const { return FRunning; }
  // The whole run over gameFolder (with its final backslash); the update is
  // looked for on programDrive.
  void Run(const std::string& gameFolder, char programDrive);
  // Patches one renderer executable: its first "4.07" within positions 1 to
  // 2,000,000 becomes "4.08". Reports a file it cannot load or save, and one
  // without the text as already patched.
  void Fix(const std::string& fileName);

 private:
  TAppPlatform& FPlatform;
  THexEditor& FHex;
  bool FRunning = false;
};
