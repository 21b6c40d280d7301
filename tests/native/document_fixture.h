// A control holding a document on disk, made as the working copy is made: a
// new file at the control's working-file name, opened exclusively, written,
// handed to the control, and the grid laid out for it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "hexeditor/hexeditor.h"
#include "platform/file_stream.h"
#include "platform/filesystem.h"
#include "platform/headless/headless_host.h"

inline std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

inline void OpenDocument(THexEditor& hex, std::span<const std::uint8_t> bytes) {
  // Every document of a control lives under the same working-file name.
  hex.CloseWorkingFile();
  if (FileExists(hex.WorkingFileName)) RemoveFile(hex.WorkingFileName);
  auto file = TFileStream::Open(hex.WorkingFileName, TFileStream::TOpenMode::CreateExclusive);
  if (!bytes.empty()) file->WriteAt(0, bytes.data(), bytes.size());
  hex.WorkingFile = std::move(file);
  hex.UpdateGridSize();
}

inline void OpenDocument(THexEditor& hex, std::string_view text) { OpenDocument(hex, Bytes(text)); }

class DocumentTest : public ::testing::Test {
 protected:
  THeadlessHost host;
  THexEditor hex{host};
};
