#include "platform/system/file_stream.h"

#include <windows.h>
#include <aclapi.h>

#include <algorithm>
#include <vector>

#include "platform/system/filesystem.h"
#include "platform/types.h"
#include "platform/system/win32/unicode.h"
#include "platform/system/win32/win32_file.h"

namespace {

// The system's own sentence for an error code, without its line break.
std::string SystemText(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length =
      ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring wide = length != 0 && text ? std::wstring(text, length) : L"error " + std::to_wstring(error);
  if (text) ::LocalFree(text);
  while (!wide.empty() && (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L' ')) wide.pop_back();
  return Utf8FromWide(wide);
}

TFileError SystemError(DWORD error, const std::string& path) {
  TFileErrorKind kind = TFileErrorKind::Other;
  switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      kind = TFileErrorKind::DiskFull;
      break;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      kind = TFileErrorKind::AccessDenied;
      break;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      kind = TFileErrorKind::NotFound;
      break;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      kind = TFileErrorKind::InUse;
      break;
    default:
      break;
  }
  std::string text = SystemText(error);
  // The system's sentence ends in a full stop.
  while (!text.empty() && text.back() == '.') text.pop_back();
  return {kind, text, path};
}

[[noreturn]] void RaiseFileError(const std::string& message, const std::string& path, DWORD error) {
  throw EFileError(message, SystemError(error, path));
}

class TWin32FileStream final : public TFileStream {
 public:
  TWin32FileStream(HANDLE handle, std::string name) : FHandle(handle), FName(std::move(name)) {}
  ~TWin32FileStream() override { ::CloseHandle(FHandle); }

  std::int64_t Size() override {
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(FHandle, &size)) throw EFileError("Cannot read the size of " + FName, LastSystemError(FName));
    return size.QuadPart;
  }

  void SetSize(std::int64_t size) override {
    if (ResizeFailureDue()) RaiseFileError("Cannot change the size of " + FName, FName, ERROR_GEN_FAILURE);
    if (!TrySetSize(size)) RaiseFileError("Cannot change the size of " + FName, FName, ::GetLastError());
  }

  // Windows takes the space of an extended file at once.
  void Reserve(std::int64_t size) override {
    const std::int64_t old = Size();
    if (size <= old) return;
    if (ResizeFailureDue()) RaiseFileError("Cannot change the size of " + FName, FName, ERROR_DISK_FULL);
    if (TrySetSize(size)) return;
    const DWORD error = ::GetLastError();
    TrySetSize(old);
    RaiseFileError("Cannot change the size of " + FName, FName, error);
  }

  std::size_t ReadAt(std::int64_t position, void* buffer, std::size_t count) override {
    Seek(position);
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
      DWORD got = 0;
      const DWORD want = static_cast<DWORD>(std::min<std::size_t>(count - done, 1u << 30));
      if (!::ReadFile(FHandle, out + done, want, &got, nullptr)) throw EFileError("Read error in " + FName, LastSystemError(FName));
      if (got == 0) break;
      done += got;
    }
    return done;
  }

  void WriteAt(std::int64_t position, const void* buffer, std::size_t count) override {
    Seek(position);
    const auto* in = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
      if (WriteFailureDue()) RaiseFileError("Write error in " + FName, FName, ERROR_DISK_FULL);
      DWORD put = 0;
      const DWORD want = static_cast<DWORD>(std::min<std::size_t>(count - done, 1u << 30));
      if (!::WriteFile(FHandle, in + done, want, &put, nullptr))
        RaiseFileError("Write error in " + FName, FName, ::GetLastError());
      if (put == 0) RaiseFileError("Write error in " + FName, FName, ERROR_DISK_FULL);
      done += put;
    }
  }

  void Flush() override {
    if (!::FlushFileBuffers(FHandle)) RaiseFileError("Write error in " + FName, FName, ::GetLastError());
  }

 private:
  bool TrySetSize(std::int64_t size) {
    LARGE_INTEGER to{};
    to.QuadPart = size;
    return ::SetFilePointerEx(FHandle, to, nullptr, FILE_BEGIN) && ::SetEndOfFile(FHandle);
  }

  void Seek(std::int64_t position) {
    LARGE_INTEGER to{};
    to.QuadPart = position;
    if (!::SetFilePointerEx(FHandle, to, nullptr, FILE_BEGIN)) throw EFileError("Seek error in " + FName, LastSystemError(FName));
  }

  HANDLE FHandle;
  std::string FName;
};

}  // namespace

TFileError LastSystemError(const std::string& path) { return SystemError(::GetLastError(), path); }

// A file held open by a stream shares no deletion: deleting it fails for as
// long as its process lives. DeleteFileW removes a link, not its target.
bool RemoveUnheldFile(const std::string& name) { return ::DeleteFileW(WideFromUtf8(name).c_str()) != 0; }

std::optional<std::wstring> FinalPathOf(HANDLE file) {
  // Vista and later; looked up by name so that the program starts on XP.
  using TGetFinalPath = DWORD(WINAPI*)(HANDLE, LPWSTR, DWORD, DWORD);
  static const auto getFinalPath = reinterpret_cast<TGetFinalPath>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "GetFinalPathNameByHandleW")));
  if (!getFinalPath) return std::nullopt;
  std::wstring path(MAX_PATH, L'\0');
  DWORD length = getFinalPath(file, path.data(), static_cast<DWORD>(path.size()), 0);
  if (length >= path.size()) {
    path.resize(length + 1);
    length = getFinalPath(file, path.data(), static_cast<DWORD>(path.size()), 0);
  }
  if (length == 0 || length >= path.size()) return std::nullopt;
  path.resize(length);
  // The answer comes as \\?\C:\... or \\?\UNC\server\share\...
  if (path.starts_with(L"\\\\?\\UNC\\")) return L"\\\\" + path.substr(8);
  if (path.starts_with(L"\\\\?\\")) return path.substr(4);
  return path;
}

std::optional<std::wstring> FinalPathOf(const std::wstring& name) {
  const HANDLE file = ::CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  auto path = FinalPathOf(file);
  ::CloseHandle(file);
  return path;
}

std::wstring FullPathOf(const std::wstring& name) {
  std::wstring path(MAX_PATH, L'\0');
  DWORD length = ::GetFullPathNameW(name.c_str(), static_cast<DWORD>(path.size()), path.data(), nullptr);
  if (length >= path.size()) {
    path.resize(length + 1);
    length = ::GetFullPathNameW(name.c_str(), static_cast<DWORD>(path.size()), path.data(), nullptr);
  }
  if (length == 0 || length >= path.size()) return name;
  path.resize(length);
  return path;
}

bool SamePath(const std::wstring& a, const std::wstring& b) { return ::lstrcmpiW(a.c_str(), b.c_str()) == 0; }

bool LeadsElsewhere(const std::wstring& name, const std::wstring& finalPath) {
  const std::wstring full = FullPathOf(name);
  if (SamePath(finalPath, full)) return false;
  const std::size_t folderEnd = full.find_last_of(L"\\/") + 1;
  const std::wstring folder = full.substr(0, folderEnd);
  const auto finalFolder = FinalPathOf(folder);
  std::wstring expected = finalFolder ? *finalFolder : folder;
  if (!expected.empty() && expected.back() != L'\\') expected += L'\\';
  return !SamePath(finalPath, expected + full.substr(folderEnd));
}

namespace {

// What the disposition call takes; ntdll has it on every Windows there is,
// but no import library declares it for every compiler.
struct TDeleteDisposition {
  BOOLEAN Delete;
};
struct TStatusBlock {
  union {
    LONG Status;
    PVOID Pointer;
  };
  ULONG_PTR Information;
};
constexpr int FileDispositionInformationClass = 13;

// Marks the open file for deletion through its handle, so that nothing else
// can be put under the name between the checks and the deletion.
bool DeleteThroughHandle(HANDLE file) {
  using TSetInformation = LONG(WINAPI*)(HANDLE, TStatusBlock*, PVOID, ULONG, int);
  static const auto setInformation = reinterpret_cast<TSetInformation>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "NtSetInformationFile")));
  if (!setInformation) return false;
  TStatusBlock status{};
  TDeleteDisposition disposition{TRUE};
  return setInformation(file, &status, &disposition, sizeof disposition, FileDispositionInformationClass) >= 0;
}

// The user this process makes files for: new files get the token's default
// owner (on XP the Administrators group for an administrator), or the user.
bool OwnedByThisUser(HANDLE file) {
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  // A volume without security (FAT) has no owners to tell apart.
  if (::GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                        &descriptor) != ERROR_SUCCESS)
    return true;
  bool ours = owner == nullptr;
  HANDLE token = nullptr;
  if (!ours && ::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) {
    for (const TOKEN_INFORMATION_CLASS kind : {TokenUser, TokenOwner}) {
      DWORD size = 0;
      ::GetTokenInformation(token, kind, nullptr, 0, &size);
      std::vector<BYTE> buffer(size);
      if (size == 0 || !::GetTokenInformation(token, kind, buffer.data(), size, &size)) continue;
      // Both structures begin with the SID's pointer.
      const PSID sid = kind == TokenUser ? reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid
                                         : reinterpret_cast<TOKEN_OWNER*>(buffer.data())->Owner;
      if (::EqualSid(sid, owner)) ours = true;
    }
    ::CloseHandle(token);
  }
  ::LocalFree(descriptor);
  return ours;
}

// Opens a leftover for a tidy-up's checks, without sharing: the open fails
// while any process has the file open. On Removable, file is that handle.
TLeftoverState OpenLeftover(const std::string& name, HANDLE& file) {
  file = INVALID_HANDLE_VALUE;
  const std::wstring wide = WideFromUtf8(name);
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? TLeftoverState::Missing
                                                                           : TLeftoverState::Unknown;
  }
  constexpr DWORD NotPlain = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
  if ((attributes & NotPlain) != 0) return TLeftoverState::NotAPlainFile;
  // Somebody protected it on purpose.
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return TLeftoverState::NotOurs;
  file = ::CreateFileW(wide.c_str(), GENERIC_READ | DELETE | READ_CONTROL, 0, nullptr, OPEN_EXISTING,
                       FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ? TLeftoverState::InUse
           : error == ERROR_FILE_NOT_FOUND                                  ? TLeftoverState::Missing
                                                                            : TLeftoverState::Unknown;
  }
  TLeftoverState state = TLeftoverState::Removable;
  BY_HANDLE_FILE_INFORMATION information{};
  if (::GetFileType(file) != FILE_TYPE_DISK || !::GetFileInformationByHandle(file, &information) ||
      (information.dwFileAttributes & NotPlain) != 0 || information.nNumberOfLinks != 1) {
    state = TLeftoverState::NotAPlainFile;
  } else if (!OwnedByThisUser(file)) {
    state = TLeftoverState::NotOurs;
  } else if (const auto finalFile = FinalPathOf(file); finalFile && LeadsElsewhere(wide, *finalFile)) {
    // A link Wine shows as a plain file: the file opened is not the one in
    // the folder under that name.
    state = TLeftoverState::NotAPlainFile;
  }
  if (state != TLeftoverState::Removable) {
    ::CloseHandle(file);
    file = INVALID_HANDLE_VALUE;
  }
  return state;
}

}  // namespace

TLeftoverState CheckLeftoverFile(const std::string& name) {
  HANDLE file = INVALID_HANDLE_VALUE;
  const TLeftoverState state = OpenLeftover(name, file);
  if (file != INVALID_HANDLE_VALUE) ::CloseHandle(file);
  return state;
}

TLeftoverState RemoveLeftoverFile(const std::string& name) {
  HANDLE file = INVALID_HANDLE_VALUE;
  const TLeftoverState state = OpenLeftover(name, file);
  if (file == INVALID_HANDLE_VALUE) return state;
  const bool deleted = DeleteThroughHandle(file);
  ::CloseHandle(file);
  return deleted ? TLeftoverState::Removable : TLeftoverState::Unknown;
}

std::unique_ptr<TFileStream> AdoptHandle(HANDLE handle, std::string name) {
  return std::make_unique<TWin32FileStream>(handle, std::move(name));
}

// Blocks of a mebibyte already run at the disk's speed; a bigger block only
// costs memory.
void CopyFileContents(TFileStream& from, TFileStream& to, std::int64_t size, const TCopyProgress& progress) {
  CopyInBlocks(from, to, 0, size, progress);
}

std::unique_ptr<TFileStream> TFileStream::Open(const std::string& fileName, TOpenMode mode) {
  // No sharing: other processes cannot open the file while the control holds it.
  const DWORD disposition = mode == TOpenMode::CreateExclusive ? CREATE_NEW : OPEN_EXISTING;
  // Windows refuses to write through the read-only attribute; Wine running
  // as the superuser would not, so ask explicitly.
  if (mode == TOpenMode::ReadWriteExclusive && HasReadOnlyAttribute(fileName))
    throw EFileError("Cannot open file " + fileName, {TFileErrorKind::AccessDenied, "The file is read-only", fileName});
  const bool readOnly = mode == TOpenMode::ReadShared;
  const DWORD access = readOnly ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
  const DWORD sharing = readOnly ? FILE_SHARE_READ | FILE_SHARE_WRITE : 0;
  HANDLE handle = ::CreateFileW(WideFromUtf8(fileName).c_str(), access, sharing, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) throw EFileError("Cannot open file " + fileName, LastSystemError(fileName));
  return std::make_unique<TWin32FileStream>(handle, fileName);
}
