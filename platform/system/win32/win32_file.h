// What the Win32 file code shares between its files: streams on handles.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/system/file_stream.h"

// A stream that owns handle from now on.
std::unique_ptr<TFileStream> AdoptHandle(HANDLE handle, std::string name);

// Where a file really is once every link on the way is followed, as a plain
// DOS path. Nothing where the system cannot tell: Windows XP, which has no
// links to files, lacks the call. Under Wine a Unix link looks like a plain
// file in every other respect.
std::optional<std::wstring> FinalPathOf(HANDLE file);
// The same for a name, which need not be opened for anything else.
std::optional<std::wstring> FinalPathOf(const std::wstring& name);
// The full path Windows makes of name, without following anything.
std::wstring FullPathOf(const std::wstring& name);
// Windows compares names without regard to case.
bool SamePath(const std::wstring& a, const std::wstring& b);
// Whether name is a link to a file elsewhere: finalPath, the final path of
// the file name opens, is not the entry its own folder holds under name's
// last element. A linked folder on the way leads to that same entry and does
// not count.
bool LeadsElsewhere(const std::wstring& name, const std::wstring& finalPath);
