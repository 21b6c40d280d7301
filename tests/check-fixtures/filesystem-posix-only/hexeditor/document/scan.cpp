// A portable source that names std::filesystem in a comment only.
#include "platform/system/filesystem.h"  // never <filesystem> here

int Scan() { return 0; }
