/*
 * Implements TFileStream on a Win32 file handle. Open maps each portable mode to CreateFileW
 * access, sharing and disposition, and the stream closes the handle when destroyed. Every read and
 * write first seeks to an absolute position, so no call depends on the file pointer a previous one
 * left. Failures become EFileError carrying a TFileError from LastSystemError, which sorts the
 * system error into a portable kind and takes the system's own message. SetSize and WriteAt first
 * consult ResizeFailureDue and WriteFailureDue and throw a disk-full error when those say so.
 */
#include "platform/file_stream.h"

#include <windows.h>

#include <algorithm>

#include "platform/filesystem.h"
#include "platform/types.h"
#include "platform/win32/unicode.h"
#include "platform/win32/win32_file.h"

namespace {

class TWin32FileStream final : public TFileStream {
 public:
  TWin32FileStream(HANDLE handle, std::string name) : FHandle(handle), FName(std::move(name)) {}
  // The stream owns the handle; destroying it closes the file.
  ~TWin32FileStream() override { ::CloseHandle(FHandle); }

  std::int64_t Size() override {
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(FHandle, &size)) throw EFileError("Cannot read the size of " + FName, LastSystemError(FName));
    return size.QuadPart;
  }

  void SetSize(std::int64_t size) override {
    LARGE_INTEGER to{};
    to.QuadPart = size;
    if (ResizeFailureDue()) throw EFileError("Cannot change the size of " + FName, InjectedDiskFull(FName));
    if (!::SetFilePointerEx(FHandle, to, nullptr, FILE_BEGIN) || !::SetEndOfFile(FHandle))
      throw EFileError("Cannot change the size of " + FName, LastSystemError(FName));
  }

  std::size_t ReadAt(std::int64_t position, void* buffer, std::size_t count) override {
    Seek(position);
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
      DWORD got = 0;
      // Each call reads at most 1 GiB so the count fits a DWORD; 3 GiB takes three calls. A
      // zero-byte read means end of file, so the result may be short.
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
      if (WriteFailureDue()) throw EFileError("Write error in " + FName, InjectedDiskFull(FName));
      DWORD put = 0;
      const DWORD want = static_cast<DWORD>(std::min<std::size_t>(count - done, 1u << 30));
      // A write that moves no bytes is treated as a failure; otherwise the loop would spin
      // forever.
      if (!::WriteFile(FHandle, in + done, want, &put, nullptr) || put == 0)
        throw EFileError("Write error in " + FName, LastSystemError(FName));
      done += put;
    }
  }

  void Flush() override {
    if (!::FlushFileBuffers(FHandle)) throw EFileError("Write error in " + FName, LastSystemError(FName));
  }

 private:
  void Seek(std::int64_t position) {
    LARGE_INTEGER to{};
    to.QuadPart = position;
    if (!::SetFilePointerEx(FHandle, to, nullptr, FILE_BEGIN)) throw EFileError("Seek error in " + FName, LastSystemError(FName));
  }

  HANDLE FHandle;
  std::string FName;
};

}  // namespace

TFileError LastSystemError(const std::string& path) {
  const DWORD error = ::GetLastError();
  TFileErrorKind kind = TFileErrorKind::Other;
  // Only these codes get a portable kind; every other error stays Other, with its message still
  // kept.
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
  wchar_t* text = nullptr;
  const DWORD length =
      ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  // If the system has no text for the code, the message becomes "Error" and the number, for
  // example "Error 1234".
  std::string message = length > 0 ? Utf8FromWide(std::wstring(text, length)) : "Error " + std::to_string(error);
  if (text) ::LocalFree(text);
  // The system's sentence ends in a full stop and a line break.
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
    message.pop_back();
  return {kind, message, path};
}

// The new stream takes ownership of the handle and closes it.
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
  // Only ReadShared lets other handles read and write the file meanwhile.
  const bool readOnly = mode == TOpenMode::ReadShared;
  const DWORD access = readOnly ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
  const DWORD sharing = readOnly ? FILE_SHARE_READ | FILE_SHARE_WRITE : 0;
  HANDLE handle = ::CreateFileW(WideFromUtf8(fileName).c_str(), access, sharing, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
  // The file could not be opened: the error carries the system's kind and message for this name.
  if (handle == INVALID_HANDLE_VALUE) throw EFileError("Cannot open file " + fileName, LastSystemError(fileName));
  return std::make_unique<TWin32FileStream>(handle, fileName);
}
