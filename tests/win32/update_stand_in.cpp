// Stands in for the game's 1.2 update program in the end-to-end test: it
// notes that it ran, and whether the renderer it watches was already
// patched at that moment, then exits after a short while.
#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::wstring Environment(const wchar_t* name) {
  wchar_t value[1024];
  const DWORD length = ::GetEnvironmentVariableW(name, value, 1024);
  return length > 0 && length < 1024 ? std::wstring(value, length) : std::wstring();
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  const std::wstring record = Environment(L"KORVANE_UPDATE_RECORD");
  const std::wstring watched = Environment(L"KORVANE_UPDATE_WATCH");
  std::ifstream in(watched.c_str(), std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ::Sleep(1500);
  std::ofstream out(record.c_str(), std::ios::app | std::ios::binary);
  out << "ran " << (bytes.find("4.08") == std::string::npos ? "before-patch" : "after-patch") << "\n";
  return 0;
}
