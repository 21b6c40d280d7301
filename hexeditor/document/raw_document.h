// The document's raw primitives, below the edit engine: they record no undo
// and keep neither Modified nor the change marks in step. Only the floor's
// own tests and tools use them, to build a state or check one step alone;
// the control changes a document through the engine only.
#pragma once

#include <cstdint>

#include "hexeditor/document/document.h"

class TRawDocument {
 public:
  explicit TRawDocument(THexDocument& document) : FDocument(document) {}

  void EnsureWorkingFile() { FDocument.EnsureWorkingFile(); }
  void ReadBlockAt(void* buffer, int position, int count) { FDocument.ReadBlockAt(buffer, position, count); }
  void MoveBlock(int source, int dest, int count) { FDocument.MoveBlock(source, dest, count); }
  void SetSize(int size) { FDocument.SetSize(size); }
  void MarkModified() { FDocument.MarkModified(); }
  void MarkChanged(int position) { FDocument.MarkChanged(position); }
  void Splice(int position, int removeCount, const std::uint8_t* data, int insertCount) {
    FDocument.Splice(position, removeCount, TBytesIn(data, insertCount));
  }
  TKeptBytes KeepBytes(int position, int count) { return FDocument.KeepBytes(position, count); }

 private:
  THexDocument& FDocument;
};
