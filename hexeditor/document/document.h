// THexDocument: the bytes a hex editor shows and changes, and nothing of how
// they are shown. The document lives in a temporary working copy on disk and
// is read through a 64 KB window, so its size is bounded by the disk, not by
// memory. It knows no grid, host, caret or painting: a control drives it,
// and after a change of size calls SizeChanged and lays itself out again.
//
//   working_copy.cpp  working file, loading and saving, stream primitives
//   byte_access.cpp   size, read window, SetMemory, GetMemory
//   search.cpp        Find (pattern_search.cpp: the in-memory scan)
//   translation.cpp   character translations (translation_tables.h)
//   byte_edits.cpp    splicing bytes in bounded moves, all or nothing
//   edit_engine.cpp   the changes that can be undone: the gate, the record
//                     (undo_journal.cpp), the change marks, undo and redo;
//                     undo_kinds.h says what each kind of change means
// The raw primitives below the engine are private: only the floor itself and
// its tests (raw_document.h) reach them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hexeditor/document/pattern_search.h"
#include "hexeditor/document/translation.h"
#include "hexeditor/document/undo_journal.h"
#include "platform/system/file_stream.h"
#include "platform/system/ownership_mark.h"
#include "platform/types.h"

constexpr int ReadWindowSize = 65536;
// Find reads the working copy in blocks this large, in a buffer of its own.
constexpr int SearchBlockSize = 1 << 20;
// Copies, moves and rewrites never need more memory than this, whatever the size.
constexpr int CopyChunkSize = 1 << 20;

// What a redo needs: the undone record's header (the caret, the selection
// and the arguments before the change) and the bytes the change wrote (the
// new byte, or the inserted, appended or replacing bytes; none for a removal).
struct TRedoStep {
  TUndoHeader Header;
  TKeptBytes Bytes;
  std::string Name;  // the undone record's, which its redo gets again
};

// New bytes made from the bytes they replace, one stretch at a time: handed
// the old bytes in order, in stretches of any length, leaves in each what
// its bytes become, as many or not. A rewrite that raises leaves the
// document as before.
using TRewrite = std::function<void(std::vector<std::uint8_t>& stretch)>;

// Bytes going into the document: the caller's memory, bytes that a record or
// a redo step kept, or Count bytes a rewrite makes from the bytes they replace
// (so that a large replacement never needs all of its bytes in memory).
struct TBytesIn {
  const std::uint8_t* Memory = nullptr;
  const TKeptBytes* Kept = nullptr;
  const TRewrite* Rewrite = nullptr;
  int Count = 0;
  TBytesIn() = default;
  TBytesIn(const std::uint8_t* memory, int count) : Memory(memory), Count(count) {}
  explicit TBytesIn(const TKeptBytes& kept) : Kept(&kept), Count(kept.Size()) {}
  TBytesIn(const TRewrite& rewrite, int count) : Rewrite(&rewrite), Count(count) {}
};

// How the control edits: NoSizeChange lets through only the changes that keep
// the size; in insert mode an overwritten byte gets no change mark.
struct TEditMode {
  bool NoSizeChange = false;
  bool InsertMode = false;
};

// Returns the full name of a temporary file that does not exist yet: the
// temporary folder, the tick count as eight upper-case hex digits, ".KWAZ".
std::string NewWorkingFileName();
// The same with the folder and the tick source given, for callers and tests
// that must not depend on the environment.
std::string NewWorkingFileName(std::string_view temporaryFolder, const std::function<std::uint32_t()>& tickCount);

// The scan Find makes for a pattern: the pattern brought into the code page
// of patternTranslation and, when ignoreCase is set, lower-cased and compared
// through the lower-case table the document's bytes go through; the caller's
// buffer keeps both changes. Also for a scan of one's own over bytes read from
// the document, which then finds exactly what Find finds.
TPatternSearch DocumentPatternSearch(std::uint8_t* pattern, int count, bool ignoreCase,
                                     TTranslationType patternTranslation);

// Deletes the working copies and their side files in a folder that an
// orphaned mark (XXXXXXXX.KWAZ.kwmark, ownership_mark.h) lists: what a
// crashed editor of this user left behind. Files without such a mark stay.
void RemoveOrphanedWorkingCopies(const std::string& folder);

// Whether a file exists and can be read; readOnly tells whether it could
// also be opened for writing without sharing. error tells why not.
bool CheckFileAccess(const std::string& name, bool& readOnly);
bool CheckFileAccess(const std::string& name, bool& readOnly, TFileError& error);

class THexDocument {
 public:
  // Every document this object ever holds lives under workingFileName; no
  // file is created until the first load or added byte. Should another
  // program take the name before then, the document moves to a fresh one
  // and leaves that program's file alone. The orphaned working copies of
  // dead processes in the same folder are deleted first.
  explicit THexDocument(std::string workingFileName);
  THexDocument() : THexDocument(NewWorkingFileName()) {}
  // Deletes the working copy; the document's own file is never touched.
  ~THexDocument();
  THexDocument(const THexDocument&) = delete;
  THexDocument& operator=(const THexDocument&) = delete;

  // ---- State. Changed only through the operations below.
  // "---" until the first document is set up, then "Untitled" or a path.
  const std::string& FileName() const { return FFileName; }
  const std::string& WorkingFileName() const { return FWorkingFileName; }
  bool HasWorkingFile() const { return WorkingFile != nullptr; }
  // The document has no file that could be opened for reading and writing.
  bool ReadOnlyFile() const { return FReadOnlyFile; }
  // Changed through an undoable edit since the last load, save or new document.
  bool Modified() const { return FModified; }
  // One flag per position up to the highest byte overwritten since the last
  // load, save or new document.
  const std::vector<bool>& ChangedBytes() const { return FChangedBytes; }
  // Where the read window starts (-1: it holds nothing) and the size last
  // read from the working file (-1: read it again).
  int WindowStart() const { return FWindowStart; }
  int CachedSize() const { return FCachedSize; }
  const std::uint8_t* ReadWindow() const { return FReadWindow.get(); }
  // Why the last load or save that failed failed; Kind None after a success.
  const TFileError& LastError() const { return FLastError; }

  // Saving under the document's own name after an undoable edit first copies
  // the old file to its name with this extension.
  bool CreateBackup = true;
  std::string BackupExtension = ".bak";

  // ---- Working copy and file input/output (working_copy.cpp).
  // Whether a file can be brought in: readable, and small enough for 32-bit
  // positions. Sets ReadOnlyFile to whether it could not also be written.
  bool CheckLoadable(const std::string& name);
  // Copies a file that CheckLoadable accepted into the working copy. True
  // only when the file's bytes have become the document; a copy that fails
  // midway leaves an empty "Untitled" document. With a progress, which hears
  // the bytes copied and may stop the copy, the file is copied beside the
  // working copy first, and a load that fails or is stopped leaves the
  // document as it was, ReadOnlyFile included.
  bool LoadChecked(const std::string& name, const TCopyProgress& progress = {});
  // CheckLoadable, then LoadChecked: a file that cannot be read, or of 2 GiB
  // or more, leaves the document as it was.
  bool LoadFromFile(const std::string& name);
  // True when target now holds the document. The target is never left half
  // written: on any failure it keeps its old bytes, and an older backup
  // stays as it was. A target deleted since the load is written anew.
  // progress hears the bytes written; when it says stop, the save fails with
  // LastError Stopped and the target and its backup stay as they were.
  bool SaveToFile(const std::string& target, const TCopyProgress& progress = {});
  // An empty document under a name, without a working file until bytes are added.
  void CreateEmptyFile(const std::string& name);
  // Empties and closes the working file; the name stays for the next
  // document, and the empty file stays held until then.
  void CloseWorkingFile();
  // Reads one byte of the working copy, past the read window.
  std::uint8_t ReadByteAt(int position);

  // ---- Size, read window and search (byte_access.cpp, search.cpp).
  int DataSize() const;
  // Makes the window hold count bytes from position on (as far as the
  // document goes).
  void LoadWindow(int position, int count);
  // After the working copy changed size: empties the read window and the
  // size cache and cuts ChangedBytes back to the size.
  void SizeChanged();
  // Raw write of one byte: no undo, Modified and ChangedBytes stay. Raises
  // "Invalid SetMemory index" outside 0 .. DataSize - 1.
  void SetMemory(int position, std::uint8_t value);
  // The byte at a position, through the read window. Raises "Invalid
  // GetMemory index" outside 0 .. DataSize - 1.
  std::uint8_t GetMemory(int position);
  // The count bytes from position on, read from the working copy. Raises
  // "Invalid GetMemory index" unless they all lie in the document.
  std::vector<std::uint8_t> GetBytes(int position, int count) const;
  // The same into count bytes at buffer.
  void ReadBytes(int position, std::uint8_t* buffer, int count) const;
  // Whether the range startPos .. endPos, cut at the end of the document,
  // can hold count bytes. Find gives -1 at once when it cannot.
  bool SearchFits(int count, int startPos, int endPos);
  // The first occurrence of the pattern that lies in startPos .. endPos, or
  // -1. The pattern is first brought into the code page of patternTranslation,
  // then lower-cased when ignoreCase is set; the caller's buffer keeps both.
  int Find(std::uint8_t* pattern, int count, int startPos, int endPos, bool ignoreCase,
           TTranslationType patternTranslation = ttAnsi);

  // Raises "The document cannot grow to 2 GiB or more" when growing by
  // growth bytes would reach 2 GiB. Positions and sizes are signed 32-bit,
  // so a document never reaches 2 GiB.
  void CheckGrowth(std::int64_t growth);

  // ---- The edit engine (edit_engine.cpp): every change to the bytes that
  // can be undone. The caller passes the caret and selection to remember;
  // an undo gives them back. Loading, saving and a new document empty the
  // journal and the redo list.
  //
  // The gate: whether the change may be made now (undo_kinds.h).
  bool MayChange(const TChange& change, const TEditMode& mode);
  // The gate, and when it allows the change, a record of it: the caret, the
  // arguments and the bytes the change destroys, read before it is made.
  // Sets Modified once the record is written. A change that a redo makes
  // keeps the redo list; any other empties it. The change itself is left to
  // the caller.
  bool CreateUndo(const TChange& change, const TEditMode& mode, const TUndoCaret& caret);
  // The gate, the record and the change, completely or not at all: when the
  // change fails (a full disk says "The temporary folder is full"), the
  // bytes, the size, Modified, the change marks, the journal and the redo
  // list are as before. bytes are what the change puts in: the new byte,
  // the inserted, appended or replacing bytes, or what overwrites in place;
  // none for a removal. A changed byte gets its change mark unless in insert
  // mode; a size change drops the marks from its position on.
  bool MakeChange(const TChange& change, const TEditMode& mode, const TUndoCaret& caret, TBytesIn bytes);
  // Reverses the newest recorded change, when the gate allows the reverse
  // change: the old bytes, Modified and a changed byte's mark come back; the
  // marks that a size change dropped stay dropped. The record moves to the
  // redo list. Gives the caret to restore; none when there is nothing to
  // undo or the gate refuses.
  std::optional<TUndoCaret> Undo(const TEditMode& mode);
  // Makes the newest undone change again, when the gate allows it now:
  // replay makes it from the step's header (the caret it was made at) and
  // the bytes it wrote, through MakeChange or CreateUndo, so it is recorded
  // again; without replay it is made here, with the recorded caret. The step
  // leaves the redo list only once its change is made. False when there is
  // nothing to redo or the gate refuses.
  using TReplay = std::function<void(const TUndoHeader& header, const std::vector<std::uint8_t>& written)>;
  bool Redo(const TEditMode& mode, const TReplay& replay = {});
  bool CanRedo() const { return !FRedo.empty(); }
  // The name the changes recorded from now on get, until another is set;
  // empty: none, their kind's text describes them. A redo gets the name its
  // change had.
  void SetUndoName(std::string name) { FUndoName = std::move(name); }
  const std::string& UndoName() const { return FUndoName; }
  // None until the first record, and after ResetUndo.
  const TUndoJournal* UndoJournal() const { return FUndoJournal ? &*FUndoJournal : nullptr; }
  int UndoCount() const { return FUndoJournal ? FUndoJournal->Count() : 0; }
  void ResetUndo();
  // Whether the byte was overwritten since the last load, save or new
  // document, as stored: insert mode hides the marks, but keeps them.
  bool HasChangeMark(int position) const;
  // Forgets every change mark: once bytes may shift under them they mean nothing.
  void DropChangeMarks() { FChangedBytes.clear(); }

 private:
  friend class TRawDocument;

  // ---- Raw primitives: none of them records undo (working_copy.cpp,
  // byte_access.cpp, byte_edits.cpp).
  void EnsureWorkingFile();
  // Stream access to the working copy; none of these touches the read
  // window, the size cache or Modified.
  void WriteByteAt(int position, std::uint8_t value);
  void ReadBlockAt(void* buffer, int position, int count) const;
  void WriteBlockAt(const void* buffer, int position, int count);
  // Moves count bytes in bounded chunks. When it raises, the source range
  // holds its bytes again; what lies outside it may have changed.
  void MoveBlock(int source, int dest, int count);
  // Truncates or extends the working copy, then as SizeChanged.
  void SetSize(int size);
  // Marks the document as changed by an undoable edit.
  void MarkModified() { FModified = true; }
  // Flags a byte overwritten in overwrite mode, for painting in its colours.
  void MarkChanged(int position);
  void UpdateWindowByte(int position, std::uint8_t value);
  // Removes removeCount bytes at position and puts the bytes of insert in
  // their place, moving the tail once. Creates the working file when there
  // is none; growing an empty document clears ChangedBytes. All or nothing:
  // when it raises (a full disk says "The temporary folder is full"), the
  // document's bytes and size are as before. removed holds the bytes being
  // removed where the caller keeps them already; otherwise they come from
  // the record of the change in progress or are kept here for the time of
  // the splice. Ends as SizeChanged.
  void Splice(int position, int removeCount, TBytesIn insert, const TKeptBytes* removed = nullptr);
  // Writes at position the count bytes that rewrite makes from old, read in
  // stretches; raises when it makes any other number of bytes.
  void WriteRewritten(const TKeptBytes& old, const TRewrite& rewrite, int position, int count);
  // Drops the change marks from size on: the bytes there moved.
  void TruncateChangedBytes(int size);

  // ---- The engine's steps (edit_engine.cpp).
  // Appends a record of a change about to be made: the header as given,
  // with WasModified from Modified, a changed byte's mark, and the payload
  // read from the working copy. For the kinds that leave the read window
  // stale it is emptied, also when reading or appending fails. Modified is
  // left to the caller.
  void WriteUndoRecord(TUndoHeader header);
  // The change itself, as its kind says; the gate has allowed it.
  void ApplyChange(const TChange& change, TBytesIn bytes);
  // Reverses the newest record's change; the journal must not be empty.
  TUndoHeader UndoNewest();
  // Empties the redo list; within a change it is only set aside.
  void ClearRedo();
  // Between BeginChange and EndChange, what a record pushes out of the
  // journal and what ClearRedo empties are set aside; CancelChange puts the
  // journal, the redo list and Modified back as they were at BeginChange.
  void BeginChange();
  void EndChange();
  void CancelChange();
  // Keeps count bytes from position on: in memory, or in a new side file
  // of the working copy when there are many. A full disk raises "The
  // temporary folder is full" and leaves nothing behind.
  TKeptBytes KeepBytes(int position, int count);
  // A new side file of the working copy, NAME.KWAZ.n, listed in the mark.
  std::unique_ptr<TFileStream> CreateSideFile(std::string& name);
  bool LoadBeside(const std::string& name, const TCopyProgress& progress);

  void CreateWorkingFile();
  // Rethrows the error being handled; a full disk under the working copy is
  // said as such, without the hidden file's name.
  [[noreturn]] static void RaiseWorkingCopyError();
  // The bytes at position that the change in progress has recorded, if it has.
  const TKeptBytes* RecordedBytes(int position, int count) const;

  // Lists the working copy and its side files for other editors' tidy-ups.
  // Declared first, so that it goes last, after every file it lists.
  struct TMarkHolder {
    std::unique_ptr<TOwnershipMark> Mark;
    ~TMarkHolder() {
      if (Mark) Mark->Remove();
    }
  } FMark;
  std::unique_ptr<TFileStream> WorkingFile;
  // The emptied working copy between documents, held so that it stays ours.
  std::unique_ptr<TFileStream> FIdleWorkingFile;
  std::string FWorkingFileName;
  // Set once this document has created its working copy under the name.
  bool FOwnsWorkingFile = false;
  std::string FFileName = "---";
  bool FReadOnlyFile = true;
  // ReadOnlyFile before CheckLoadable described the file to come, for a
  // load that then leaves the document as it was.
  bool FReadOnlyBeforeCheck = true;
  bool FModified = false;
  TFileError FLastError;
  std::vector<bool> FChangedBytes;
  std::unique_ptr<std::uint8_t[]> FReadWindow;
  int FWindowStart = -1;
  // Read from the working file on demand, so that reading the size stays const.
  mutable int FCachedSize = -1;
  std::optional<TUndoJournal> FUndoJournal;
  std::vector<TRedoStep> FRedo;
  std::string FUndoName;
  // The redo list survives only the changes that Redo itself makes.
  bool FRedoing = false;
  // Numbers the side files of the working copy.
  int FSideFiles = 0;
  // What the change in progress may have to give back.
  struct TPendingChange {
    bool Modified = false;
    bool HadJournal = false;
    bool Recorded = false;
    std::optional<TUndoJournal::TRecord> PushedOut;
    std::optional<std::vector<TRedoStep>> Redo;
  };
  std::optional<TPendingChange> FChange;
};
