// What the POSIX file code shares between its files: streams on descriptors.
#pragma once

#include <memory>
#include <string>

#include "platform/system/file_stream.h"

// A stream that owns fd from now on.
std::unique_ptr<TFileStream> AdoptDescriptor(int fd, std::string name);
// The descriptor under a stream made here, or -1 for any other stream.
int DescriptorOf(TFileStream& stream);
