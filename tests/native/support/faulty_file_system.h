// The operating system's file system with chosen calls failing, for proving
// that a save loses nothing whichever step goes wrong.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/system/safe_save.h"

class TFaultyFileSystem final : public TSaveFileSystem {
 public:
  // What a failing swap leaves behind: the outcomes that Windows documents
  // for ReplaceFileW.
  enum class TSwapFault : std::uint8_t {
    NothingMoved,      // 1175, or 1176 when a backup name was given
    TargetDeleted,     // 1176 without a backup name
    TargetMovedAside,  // 1177: the old file is under the backup name
  };

  TFaultyFileSystem() { UseSaveFileSystem(this); }
  ~TFaultyFileSystem() override { UseSaveFileSystem(nullptr); }
  TFaultyFileSystem(const TFaultyFileSystem&) = delete;
  TFaultyFileSystem& operator=(const TFaultyFileSystem&) = delete;

  // Counts from the next call on; call 1 is the first.
  void FailCall(int ordinal) { FFailingOrdinals.insert(ordinal); }
  // The occurrence-th call of that name fails (Swap, Rename, ...).
  void FailCall(const std::string& name, int occurrence) { FFailingNamed.insert({name, occurrence}); }
  void Reset() {
    FFailingOrdinals.clear();
    FFailingNamed.clear();
    FCountByName.clear();
    Calls.clear();
    FailedCalls.clear();
    RefusedRemovals.clear();
    SwapFault = TSwapFault::NothingMoved;
    CreateFault = TCreateFailure::Other;
    SwapKeepsBackup = false;
    CannotKeepOldFile = false;
  }

  TSwapFault SwapFault = TSwapFault::NothingMoved;
  // Swaps as ReplaceFileW does, on any platform: the old file goes to the
  // backup name given and stays there for the caller to remove.
  bool SwapKeepsBackup = false;
  // SwapKeepingOld finds no way to keep the old file (no hard links).
  bool CannotKeepOldFile = false;
  // How a failing creation fails.
  TCreateFailure CreateFault = TCreateFailure::Other;
  // Every creation fails with this, as in a folder that refuses new files.
  TCreateFailure CreateAlwaysFails = TCreateFailure::None;

  std::vector<std::string> Calls;        // in order
  std::vector<std::string> FailedCalls;  // the same names, of the calls that failed
  std::vector<std::string> RefusedRemovals;

  TLookup Find(const std::string& name, TStoredFile& found) override {
    return Fails("Find", name) ? TLookup::Failed : FInner.Find(name, found);
  }

  std::unique_ptr<TFileStream> CreateNew(const std::string& name, TCreateFailure& failure) override {
    if (Fails("CreateNew", name)) {
      failure = CreateFault;
      return nullptr;
    }
    if (CreateAlwaysFails != TCreateFailure::None) {
      failure = CreateAlwaysFails;
      return nullptr;
    }
    return FInner.CreateNew(name, failure);
  }

  std::unique_ptr<TFileStream> OpenExisting(const std::string& name) override {
    return Fails("OpenExisting", name) ? nullptr : FInner.OpenExisting(name);
  }

  bool Copy(TFileStream& from, TFileStream& to, std::int64_t size, const TCopyProgress& progress) override {
    return !Fails("Copy", {}) && FInner.Copy(from, to, size, progress);
  }

  bool SetSize(TFileStream& file, std::int64_t size) override {
    return !Fails("SetSize", {}) && FInner.SetSize(file, size);
  }

  bool Flush(TFileStream& file) override { return !Fails("Flush", {}) && FInner.Flush(file); }

  bool SetAttributes(const std::string& name, const TStoredFile& like) override {
    return !Fails("SetAttributes", name) && FInner.SetAttributes(name, like);
  }

  TStoredFile NewFileAttributes() override { return FInner.NewFileAttributes(); }

  TSwapResult Swap(const std::string& replacement, const std::string& target, const std::string& backup) override {
    if (!Fails("Swap", target)) {
      if (!SwapKeepsBackup || backup.empty()) return FInner.Swap(replacement, target, backup);
      if (!FInner.Rename(target, backup)) return TSwapResult::Failed;
      if (FInner.Rename(replacement, target)) return TSwapResult::SwappedKeptBackup;
      FInner.Rename(backup, target);
      return TSwapResult::Failed;
    }
    if (SwapFault == TSwapFault::TargetDeleted) FInner.Remove(target);
    if (SwapFault == TSwapFault::TargetMovedAside) FInner.Rename(target, backup);
    return TSwapResult::Failed;
  }

  TSwapResult SwapKeepingOld(const std::string& replacement, const std::string& target,
                             const std::string& backup) override {
    if (Fails("SwapKeepingOld", target)) {
      if (SwapFault == TSwapFault::TargetMovedAside) FInner.Rename(target, backup);
      return TSwapResult::Failed;
    }
    if (CannotKeepOldFile) return TSwapResult::NotKept;
    if (!SwapKeepsBackup) return FInner.SwapKeepingOld(replacement, target, backup);
    if (!FInner.Rename(target, backup)) return TSwapResult::Failed;
    if (FInner.Rename(replacement, target)) return TSwapResult::SwappedKeptBackup;
    FInner.Rename(backup, target);
    return TSwapResult::Failed;
  }

  bool Rename(const std::string& from, const std::string& to) override {
    return !Fails("Rename", to) && FInner.Rename(from, to);
  }

  bool Replace(const std::string& from, const std::string& to) override {
    return !Fails("Replace", to) && FInner.Replace(from, to);
  }

  bool Remove(const std::string& name) override {
    if (!Fails("Remove", name)) return FInner.Remove(name);
    RefusedRemovals.push_back(name);
    return false;
  }

  TLeftoverState RemoveLeftover(const std::string& name) override {
    return Fails("RemoveLeftover", name) ? TLeftoverState::Unknown : FInner.RemoveLeftover(name);
  }

  const TFileError& LastFailure() const override { return FInjected ? FInjectedFailure : FInner.LastFailure(); }

 private:
  // An injected failure reports itself as access denied to the file.
  bool Fails(const std::string& name, const std::string& path) {
    Calls.push_back(name);
    const int ordinal = static_cast<int>(Calls.size());
    const int occurrence = ++FCountByName[name];
    FInjected = FFailingOrdinals.count(ordinal) > 0 || FFailingNamed.count({name, occurrence}) > 0;
    if (FInjected) {
      FailedCalls.push_back(name);
      FInjectedFailure = {TFileErrorKind::AccessDenied, "Injected failure of " + name, path};
    }
    return FInjected;
  }

  TSaveFileSystem& FInner = OperatingSystemFileSystem();
  std::set<int> FFailingOrdinals;
  std::set<std::pair<std::string, int>> FFailingNamed;
  std::map<std::string, int> FCountByName;
  bool FInjected = false;
  TFileError FInjectedFailure;
};
