// The plain program the hex editor's Open is measured against: copies a
// file into the temporary folder with ReadFile and WriteFile in 1 MiB
// pieces, as opening makes its working copy there, then removes the copy.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: plain_copy FILE\n");
    return 2;
  }
  wchar_t folder[MAX_PATH + 1];
  if (::GetTempPathW(MAX_PATH + 1, folder) == 0) return 1;
  const std::wstring copyName = std::wstring(folder) + L"plain-copy.tmp";
  const HANDLE source = ::CreateFileW(argv[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (source == INVALID_HANDLE_VALUE) return 1;
  const HANDLE copy = ::CreateFileW(copyName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (copy == INVALID_HANDLE_VALUE) return 1;
  std::vector<char> buffer(1 << 20);
  bool whole = true;
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(source, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) whole = false;
    if (!whole || got == 0) break;
    DWORD written = 0;
    if (!::WriteFile(copy, buffer.data(), got, &written, nullptr) || written != got) {
      whole = false;
      break;
    }
  }
  ::CloseHandle(copy);
  ::CloseHandle(source);
  ::DeleteFileW(copyName.c_str());
  return whole ? 0 : 1;
}
