// Marks: how a tidy-up tells this program's leftovers from anybody else's.
//
// Whoever makes files that may outlive it (a save's side files, a working
// copy and its payload files) first makes a mark beside them: a small file
// whose first line only this program writes, followed by the name of every
// file it has made, one per line, each added once the file exists. The
// owner holds the mark for as long as it lives (a lock on POSIX, an open
// without sharing on Windows) and removes it last, after its files.
//
// A tidy-up removes a file only when an orphaned mark lists it: the mark and
// the file must each be a plain file of this user that nobody holds
// (CheckLeftoverFile), and the file's name must have the shape its owner
// gives. A file whose name merely looks like a side file is never touched.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/file_stream.h"

// The extension every mark's name ends in.
constexpr std::string_view MarkExtension = ".kwmark";

class TOwnershipMark {
 public:
  // A new mark under name, made exclusively and held; null when the folder
  // refuses it.
  static std::unique_ptr<TOwnershipMark> Create(const std::string& name);

  const std::string& Name() const { return FName; }
  // Records a file the owner made, by its name within the mark's folder.
  void Add(const std::string& fileName);
  // Lets go of the mark and removes it; the owner's files must be gone.
  void Remove();

 private:
  TOwnershipMark(std::unique_ptr<TFileStream> file, std::string name);
  std::unique_ptr<TFileStream> FFile;
  std::string FName;
  std::int64_t FEnd = 0;
};

// The names an orphaned mark lists, or nothing when name is not a mark of
// this program's that nobody holds.
std::optional<std::vector<std::string>> ReadOrphanedMark(const std::string& name);

// Removes, with remove, each file of an orphaned mark that belongs accepts
// (a name within the mark's folder), then the mark itself once none of them
// is left. A mark that is not orphaned, or not ours, is left alone.
void TidyOrphanedMark(const std::string& markName, const std::function<bool(const std::string& fileName)>& belongs,
                      const std::function<TLeftoverState(const std::string& path)>& remove);
