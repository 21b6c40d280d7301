// A Windows source that lists a folder the C++ library's way.
#include "platform/system/filesystem.h"

std::vector<std::string> FolderEntryNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().string());
  return names;
}
