// The plain reader the hex editor's search is measured against: ReadFile in
// 1 MiB pieces and a simple loop over each, as a program written without
// care for speed would do it. Prints how long the search took in
// milliseconds and where the pattern was found (-1: nowhere).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: plain_find FILE PATTERN\n");
    return 2;
  }
  std::string pattern;
  for (const wchar_t* c = argv[2]; *c; ++c) pattern += static_cast<char>(*c);
  LARGE_INTEGER frequency, started, ended;
  ::QueryPerformanceFrequency(&frequency);
  ::QueryPerformanceCounter(&started);
  const HANDLE file = ::CreateFileW(argv[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  constexpr DWORD Piece = 1 << 20;
  const std::size_t length = pattern.size();
  // Each piece follows the last pattern length - 1 bytes of the one before.
  std::vector<char> buffer(Piece + length);
  std::size_t kept = 0;
  long long base = 0;  // file offset of buffer[0]
  long long found = -1;
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(file, buffer.data() + kept, Piece, &got, nullptr) || got == 0) break;
    const std::size_t size = kept + got;
    for (std::size_t i = 0; i + length <= size && found < 0; ++i)
      if (buffer[i] == pattern[0] && std::memcmp(&buffer[i], pattern.data(), length) == 0)
        found = base + static_cast<long long>(i);
    if (found >= 0) break;
    kept = std::min(length - 1, size);
    std::memmove(buffer.data(), buffer.data() + size - kept, kept);
    base += static_cast<long long>(size - kept);
  }
  ::CloseHandle(file);
  ::QueryPerformanceCounter(&ended);
  const double ms = 1000.0 * static_cast<double>(ended.QuadPart - started.QuadPart) /
                    static_cast<double>(frequency.QuadPart);
  std::printf("%.0f %lld\n", ms, found);
  return 0;
}
