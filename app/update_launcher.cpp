#include "app/update_launcher.h"

#include <algorithm>

#include "app/paths.h"
#include "platform/system/filesystem.h"
#include "platform/scope_exit.h"

namespace {

// Upper-cases the letters a to z only, as the program's own names are ASCII.
std::string UpperCase(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
  return upper;
}

// A candidate keeps the character after the extension (normally a blank);
// the Windows file-existence test ignores trailing blanks, so do the same.
bool CandidateExists(std::string_view candidate) {
  while (!candidate.empty() && candidate.back() == ' ') candidate.remove_suffix(1);
  return FileExists(std::string(candidate));
}

}  // namespace

std::string RemoveQuotes(std::string_view text) {
  std::string result(text);
  std::erase(result, '"');
  return result;
}

std::string WorkingFolderOf(std::string_view commandLine) {
  const std::string text = RemoveQuotes(commandLine);
  if (text.find(' ') == std::string::npos) {
    std::string folder = FolderPartOf(text);
    return folder.empty() ? "C:\\" : folder;
  }
  std::string result;
  const std::string upper = UpperCase(text);
  for (const char* extension : {".EXE", ".BAT", ".COM"}) {
    const auto found = upper.find(extension);
    if (found == std::string::npos) continue;
    const std::string candidate = text.substr(0, found + 5);
    if (CandidateExists(candidate)) result = FolderPartOf(candidate);
  }
  return result.empty() ? "C:\\" : result;
}

bool RunAndWait(TProcessPlatform& platform, const std::string& commandLine, int showCmd) {
  if (commandLine.empty()) return false;
  const std::string folder = WorkingFolderOf(commandLine);
  platform.SetScreenCursor(crHourGlass);
  const TScopeExit defaultCursor{[&platform] { platform.SetScreenCursor(crDefault); }};
  auto process = platform.StartProcess(commandLine, folder, showCmd);
  if (!process) return false;
  process->WaitPumpingMessages();
  return true;
}
