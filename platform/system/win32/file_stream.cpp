#include "platform/system/file_stream.h"

#include <windows.h>

#include <algorithm>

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

std::unique_ptr<TFileStream> AdoptHandle(HANDLE handle, std::string name) {
  return std::make_unique<TWin32FileStream>(handle, std::move(name));
}

// Blocks of a mebibyte already run at the disk's speed; a bigger block only
// costs memory.
void CopyFileContents(TFileStream& from, TFileStream& to, std::int64_t size) { CopyInBlocks(from, to, 0, size); }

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
