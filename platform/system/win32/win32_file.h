// What the Win32 file code shares between its files: streams on handles.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "platform/system/file_stream.h"

// A stream that owns handle from now on.
std::unique_ptr<TFileStream> AdoptHandle(HANDLE handle, std::string name);
