// A fresh folder under the temporary folder, removed with everything in it.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/system/filesystem.h"
#include "utf8_path.h"

class TTempFolder {
 public:
  explicit TTempFolder(const std::string& tag) {
    static int counter = 0;
    // Test programs started in the same millisecond would pick the same name:
    // a folder counts as ours only when we created it.
    do {
      FPath = std::filesystem::temp_directory_path() /
              (tag + "-" + std::to_string(TickCount()) + "-" + std::to_string(++counter));
    } while (!std::filesystem::create_directory(FPath));
  }
  ~TTempFolder() {
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(FPath, error))
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(FPath, error);
  }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  // The full name of a file in the folder, UTF-8.
  std::string File(const std::string& name) const { return Utf8FromPath(FPath / PathFromUtf8(name)); }
  std::string Path() const { return Utf8FromPath(FPath); }

 private:
  std::filesystem::path FPath;
};

// Points the temporary folder the system names (TMPDIR; on Windows TMP,
// which GetTempPathW reads) at path while it lives. What a test makes there
// no test program running beside it can take, or reuse once it is gone.
class TTemporaryFolderAt {
 public:
  explicit TTemporaryFolderAt(const std::string& path) {
#ifdef _WIN32
    if (const wchar_t* old = _wgetenv(Variable)) FPrevious = old;
    // The C library passes the change on to the system's environment.
    FSet = _wputenv((std::wstring(Variable) + L"=" + PathFromUtf8(path).wstring()).c_str()) == 0;
#else
    FHadOne = std::getenv(Variable) != nullptr;
    if (FHadOne) FPrevious = std::getenv(Variable);
    FSet = ::setenv(Variable, path.c_str(), 1) == 0;
#endif
  }
  ~TTemporaryFolderAt() {
#ifdef _WIN32
    _wputenv((std::wstring(Variable) + L"=" + FPrevious).c_str());
#else
    if (FHadOne)
      ::setenv(Variable, FPrevious.c_str(), 1);
    else
      ::unsetenv(Variable);
#endif
  }
  TTemporaryFolderAt(const TTemporaryFolderAt&) = delete;
  TTemporaryFolderAt& operator=(const TTemporaryFolderAt&) = delete;
  bool Set() const { return FSet; }

 private:
#ifdef _WIN32
  static constexpr const wchar_t* Variable = L"TMP";
  std::wstring FPrevious;
#else
  static constexpr const char* Variable = "TMPDIR";
  bool FHadOne = false;
  std::string FPrevious;
#endif
  bool FSet = false;
};

// The names in a folder, sorted.
inline std::vector<std::string> Listing(const TTempFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(PathFromUtf8(folder.Path())))
    names.push_back(Utf8FromPath(entry.path().filename()));
  std::sort(names.begin(), names.end());
  return names;
}

inline void WriteFileBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(PathFromUtf8(name), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> ReadFileBytes(const std::string& name) {
  std::ifstream in(PathFromUtf8(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void MakeReadOnly(const std::string& name) {
  using std::filesystem::perms;
  std::filesystem::permissions(PathFromUtf8(name), perms::owner_write | perms::group_write | perms::others_write,
                               std::filesystem::perm_options::remove);
}
