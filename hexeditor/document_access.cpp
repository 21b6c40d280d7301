// The document's operations as the control offers them: the document does
// the work, the control shows the hourglass while it runs and lays itself out
// again for the result.
#include "hexeditor/hexeditor.h"
#include "platform/scope_exit.h"
#include "platform/system/filesystem.h"

namespace {
// The share of size that done is, for a progress that speaks in shares.
TCopyProgress InShares(const THexEditor::TFileProgress& progress, std::int64_t size) {
  if (!progress) return {};
  return [&progress, size](std::int64_t done) {
    return progress(size > 0 ? static_cast<double>(done) / static_cast<double>(size) : 1.0);
  };
}
}  // namespace

bool THexEditor::LoadFromFile(const std::string& name) { return LoadFromFile(name, {}); }

bool THexEditor::LoadFromFile(const std::string& name, const TFileProgress& progress) {
  if (!FDocument.CheckLoadable(name)) return false;
  bool loaded = false;
  {
    THourglass hourglass(*this);
    loaded = FDocument.LoadChecked(name, InShares(progress, FileSize(name)));
  }
  // A load with a progress that fails or is stopped keeps the document, its
  // undo steps, caret and selection; it is laid out again all the same, for
  // the rare failure that emptied it.
  if (!loaded && progress) {
    UpdateGridSize();
    return false;
  }
  ResetUndo();
  // The move to the first cell below clears the selection only when there
  // is a byte to stand on; an empty document must not keep the old one.
  ClearSelection(false);
  UpdateGridSize();
  HomeCaret();
  return loaded;
}

bool THexEditor::SaveToFile(const std::string& target) { return SaveToFile(target, {}); }

bool THexEditor::SaveToFile(const std::string& target, const TFileProgress& progress) {
  const TScopeExit repaint{[this] { Repaint(); }};
  const THourglass hourglass(*this);

  FDocument.CreateBackup = CreateBackup;
  FDocument.BackupExtension = BackupExtension;
  if (!FDocument.SaveToFile(target, InShares(progress, FDocument.DataSize()))) return false;
  ResetUndo();
  return true;
}

void THexEditor::CreateEmptyFile(const std::string& name) {
  FDocument.CreateEmptyFile(name);
  ResetUndo();
  ClearSelection(false);
  UpdateGridSize();
  HomeCaret();
}

void THexEditor::Loaded() {
  TCustomGrid::Loaded();
  CreateEmptyFile("Untitled");
}

void THexEditor::CreateWnd() {
  TCustomGrid::CreateWnd();
  if (FileName() == "---") CreateEmptyFile("Untitled");
}

int THexEditor::Find(std::uint8_t* pattern, int count, int startPos, int endPos, bool ignoreCase, bool translate) {
  // A search that cannot match shows no hourglass and leaves the pattern alone.
  if (!FDocument.SearchFits(count, startPos, endPos)) return -1;
  const THourglass hourglass(*this);
  return FDocument.Find(pattern, count, startPos, endPos, ignoreCase, translate ? FTranslation : ttAnsi);
}
