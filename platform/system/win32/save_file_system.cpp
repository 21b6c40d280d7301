#include <windows.h>

#include "platform/system/filesystem.h"
#include "platform/system/safe_save.h"
#include "platform/system/win32/unicode.h"
#include "platform/system/win32/win32_file.h"

namespace {

// The attributes a save carries over. Read-only is left out: a read-only
// target is never replaced, and the new file must stay writable until the swap.
constexpr DWORD CarriedAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

class TWin32SaveFileSystem final : public TStreamSaveSteps {
 public:
  TLookup Find(const std::string& name, TStoredFile& found) override {
    // The directory entry gives the name as stored, whatever case was asked for.
    WIN32_FIND_DATAW entry{};
    HANDLE search = ::FindFirstFileW(WideFromUtf8(name).c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
      const DWORD error = ::GetLastError();
      Failed(name);
      return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? TLookup::Missing : TLookup::Failed;
    }
    ::FindClose(search);
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      FFailure = {TFileErrorKind::Other, "It is not a file", name};
      return TLookup::Failed;
    }
    found = {};
    found.Name = ExtractFolder(name) + Utf8FromWide(entry.cFileName);
    found.Attributes = entry.dwFileAttributes;
    // A link is followed, as on POSIX: the save replaces the file it leads to
    // and the link stays. Renaming the link's own name would replace the link
    // (or, under Wine, move the file it leads to aside).
    const std::wstring wide = WideFromUtf8(name);
    if (const auto final = FinalPathOf(wide); final && LeadsElsewhere(wide, *final)) found.Name = Utf8FromWide(*final);
    return TLookup::Found;
  }

  std::unique_ptr<TFileStream> CreateNew(const std::string& name, TCreateFailure& failure) override {
    // CREATE_NEW fails on any existing name, a link included.
    HANDLE handle = ::CreateFileW(WideFromUtf8(name).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      const DWORD error = ::GetLastError();
      failure = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? TCreateFailure::Exists
                : error == ERROR_ACCESS_DENIED                              ? TCreateFailure::AccessDenied
                                                                            : TCreateFailure::Other;
      Failed(name);
      return nullptr;
    }
    failure = TCreateFailure::None;
    return AdoptHandle(handle, name);
  }

  bool SetAttributes(const std::string& name, const TStoredFile& like) override {
    const DWORD carried = like.Attributes & CarriedAttributes;
    return ::SetFileAttributesW(WideFromUtf8(name).c_str(), carried == 0 ? FILE_ATTRIBUTE_NORMAL : carried) != 0 ||
           Failed(name);
  }

  TStoredFile NewFileAttributes() override {
    TStoredFile result;
    result.Attributes = FILE_ATTRIBUTE_ARCHIVE;
    return result;
  }

  // ReplaceFileW keeps what a copy would lose (security, streams, creation
  // time) and, given a backup name, always leaves the old file under one of
  // the two names it knows, so a failed swap can be undone.
  TSwapResult Swap(const std::string& replacement, const std::string& target, const std::string& backup) override {
    const std::wstring from = WideFromUtf8(replacement);
    const std::wstring to = WideFromUtf8(target);
    if (backup.empty()) {
      if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return TSwapResult::Swapped;
    } else if (::ReplaceFileW(to.c_str(), from.c_str(), WideFromUtf8(backup).c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS,
                              nullptr, nullptr)) {
      return TSwapResult::SwappedKeptBackup;
    }
    Failed(target);
    return TSwapResult::Failed;
  }

  // ReplaceFileW moves the old file to the backup name by a rename: nothing
  // is copied.
  TSwapResult SwapKeepingOld(const std::string& replacement, const std::string& target,
                             const std::string& backup) override {
    return Swap(replacement, target, backup);
  }

  bool Rename(const std::string& from, const std::string& to) override {
    return ::MoveFileExW(WideFromUtf8(from).c_str(), WideFromUtf8(to).c_str(), MOVEFILE_WRITE_THROUGH) != 0 ||
           Failed(to);
  }

  // MoveFileExW replaces a link rather than writing through it. A read-only
  // file in the way is made writable for the rename, and keeps the
  // attribute if the rename fails all the same.
  bool Replace(const std::string& from, const std::string& to) override {
    const std::wstring source = WideFromUtf8(from);
    const std::wstring target = WideFromUtf8(to);
    constexpr DWORD flags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
    if (::MoveFileExW(source.c_str(), target.c_str(), flags)) return true;
    Failed(to);
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) == 0 ||
        !::SetFileAttributesW(target.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY))
      return false;
    if (::MoveFileExW(source.c_str(), target.c_str(), flags)) return true;
    Failed(to);
    ::SetFileAttributesW(target.c_str(), attributes);
    return false;
  }

  bool Remove(const std::string& name) override { return ::DeleteFileW(WideFromUtf8(name).c_str()) != 0 || Failed(name); }

  TLeftoverState RemoveLeftover(const std::string& name) override {
    const TLeftoverState state = RemoveLeftoverFile(name);
    if (state != TLeftoverState::Removable) Failed(name);
    return state;
  }
};

}  // namespace

TSaveFileSystem& OperatingSystemFileSystem() {
  static TWin32SaveFileSystem fileSystem;
  return fileSystem;
}
