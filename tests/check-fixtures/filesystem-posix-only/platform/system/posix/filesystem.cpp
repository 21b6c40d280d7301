// The POSIX side may use it.
#include <filesystem>

bool Exists(const char* name) { return std::filesystem::exists(name); }
