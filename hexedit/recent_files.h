// The files opened or saved last, newest first, as the File menu lists them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class TSettingsStore;

class TRecentFiles {
 public:
  static constexpr std::size_t Capacity = 8;

  // A name already listed moves to the top; the oldest beyond the capacity goes.
  void Add(const std::string& name);
  // False when the name was not listed.
  bool Remove(const std::string& name);
  const std::vector<std::string>& Names() const { return FNames; }

  // Stored as "Recent1" (newest) to "Recent8"; empty and repeated entries are skipped.
  void Load(TSettingsStore& store);
  void Save(TSettingsStore& store) const;

 private:
  std::vector<std::string> FNames;
};

// Whether two names are the same file to Windows, whose names ignore the
// case of letters (ASCII and the Latin letters with accents).
bool SameFileName(std::string_view a, std::string_view b);

// The menu item of the entry at index (0 for the newest): "&1 C:\data.bin",
// every & of the name doubled so that it shows.
std::string RecentFileCaption(std::size_t index, std::string_view name);
