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
  ~TWin32FileStream() override { ::CloseHandle(FHandle); }

  std::int64_t Size() override {
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(FHandle, &size)) throw Exception("Cannot read the size of " + FName);
    return size.QuadPart;
  }

  void SetSize(std::int64_t size) override {
    LARGE_INTEGER to{};
    to.QuadPart = size;
    if (ResizeFailureDue() || !::SetFilePointerEx(FHandle, to, nullptr, FILE_BEGIN) || !::SetEndOfFile(FHandle))
      throw Exception("Cannot change the size of " + FName);
  }

  std::size_t ReadAt(std::int64_t position, void* buffer, std::size_t count) override {
    Seek(position);
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
      DWORD got = 0;
      const DWORD want = static_cast<DWORD>(std::min<std::size_t>(count - done, 1u << 30));
      if (!::ReadFile(FHandle, out + done, want, &got, nullptr)) throw Exception("Read error in " + FName);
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
      if (WriteFailureDue()) throw Exception("Write error in " + FName);
      DWORD put = 0;
      const DWORD want = static_cast<DWORD>(std::min<std::size_t>(count - done, 1u << 30));
      if (!::WriteFile(FHandle, in + done, want, &put, nullptr) || put == 0)
        throw Exception("Write error in " + FName);
      done += put;
    }
  }

  void Flush() override {
    if (!::FlushFileBuffers(FHandle)) throw Exception("Write error in " + FName);
  }

 private:
  void Seek(std::int64_t position) {
    LARGE_INTEGER to{};
    to.QuadPart = position;
    if (!::SetFilePointerEx(FHandle, to, nullptr, FILE_BEGIN)) throw Exception("Seek error in " + FName);
  }

  HANDLE FHandle;
  std::string FName;
};

}  // namespace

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
    throw Exception("Cannot open file " + fileName);
  const bool readOnly = mode == TOpenMode::ReadShared;
  const DWORD access = readOnly ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
  const DWORD sharing = readOnly ? FILE_SHARE_READ | FILE_SHARE_WRITE : 0;
  HANDLE handle = ::CreateFileW(WideFromUtf8(fileName).c_str(), access, sharing, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) throw Exception("Cannot open file " + fileName);
  return std::make_unique<TWin32FileStream>(handle, fileName);
}
