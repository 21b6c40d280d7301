#include "platform/system/ownership_mark.h"

#include <algorithm>
#include <string_view>

#include "platform/system/filesystem.h"

namespace {

// No other program writes this line; a file that does not start with it is
// never taken for a mark.
constexpr std::string_view MarkHeader = "KWAZ leftover mark 1\n";
// A mark lists a handful of files; anything much longer is not one of ours.
constexpr std::int64_t LongestMark = 64 * 1024;

}  // namespace

TOwnershipMark::TOwnershipMark(std::unique_ptr<TFileStream> file, std::string name)
    : FFile(std::move(file)), FName(std::move(name)) {}

std::unique_ptr<TOwnershipMark> TOwnershipMark::Create(const std::string& name) {
  std::unique_ptr<TFileStream> file;
  try {
    file = TFileStream::Open(name, TFileStream::TOpenMode::CreateExclusive);
  } catch (const Exception&) {
    return nullptr;  // the name is taken, or the folder refuses new files
  }
  std::unique_ptr<TOwnershipMark> mark(new TOwnershipMark(std::move(file), name));
  try {
    const TUncountedWrites bookkeeping;
    mark->FFile->WriteAt(0, MarkHeader.data(), MarkHeader.size());
  } catch (const Exception&) {
    // Without its first line (a full disk) it is nobody's mark, and goes.
    mark->Remove();
    return nullptr;
  }
  mark->FEnd = static_cast<std::int64_t>(MarkHeader.size());
  return mark;
}

void TOwnershipMark::Add(const std::string& fileName) {
  const std::string line = fileName + "\n";
  // A name that cannot be recorded leaves its file unlisted: kept for ever
  // rather than ever taken for someone else's.
  try {
    const TUncountedWrites bookkeeping;
    FFile->WriteAt(FEnd, line.data(), line.size());
    FEnd += static_cast<std::int64_t>(line.size());
  } catch (const Exception&) {
  }
}

void TOwnershipMark::Remove() {
  FFile.reset();
  RemoveLeftoverFile(FName);
}

std::optional<std::vector<std::string>> ReadOrphanedMark(const std::string& name) {
  if (CheckLeftoverFile(name) != TLeftoverState::Removable) return std::nullopt;
  std::string text;
  try {
    const auto file = TFileStream::Open(name, TFileStream::TOpenMode::ReadShared);
    const std::int64_t size = file->Size();
    if (size < static_cast<std::int64_t>(MarkHeader.size()) || size > LongestMark) return std::nullopt;
    text.resize(static_cast<std::size_t>(size));
    text.resize(file->ReadAt(0, text.data(), text.size()));
  } catch (const Exception&) {
    return std::nullopt;
  }
  if (!text.starts_with(MarkHeader)) return std::nullopt;
  std::vector<std::string> names;
  std::size_t start = MarkHeader.size();
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    names.push_back(text.substr(start, end - start));
  return names;
}

void TidyOrphanedMark(const std::string& markName, const std::function<bool(const std::string& fileName)>& belongs,
                      const std::function<TLeftoverState(const std::string& path)>& remove) {
  const auto names = ReadOrphanedMark(markName);
  if (!names) return;
  const std::string folder = ExtractFolder(markName);
  bool allGone = true;
  for (const auto& name : *names) {
    // Only a plain name in the mark's own folder: no separator may lead elsewhere.
    const bool plainName = !name.empty() && name.find_first_of("/\\:") == std::string::npos && name != "." && name != "..";
    if (!plainName || !belongs(name)) continue;
    const TLeftoverState state = remove(folder + name);
    if (state != TLeftoverState::Removable && state != TLeftoverState::Missing) allGone = false;
  }
  // A file that stays keeps its mark, so that a later tidy-up may try again.
  if (allGone) RemoveLeftoverFile(markName);
}
