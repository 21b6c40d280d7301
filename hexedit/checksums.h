// The Checksums command's work: CRC-32, MD5, SHA-1 and SHA-256 of the
// selection or of the whole document, read in pieces so the caller can show
// progress between them and stop.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/system/checksums.h"

class THexEditor;

// The bytes a checksum covers: the selection when it holds a byte, else
// the whole document.
struct TChecksumRange {
  int Start = 0;
  int Count = 0;
  bool WholeDocument = true;
};

TChecksumRange ChecksumRangeOf(const THexEditor& editor);

enum class TChecksumStatus : std::uint8_t { Done, Cancelled };

struct TChecksumOutcome {
  TChecksumStatus Status = TChecksumStatus::Done;
  TChecksumRange Range;
  // In the order of AllChecksumKinds; empty when cancelled.
  std::array<std::string, std::size(AllChecksumKinds)> Digests;
};

// Pieces this long keep the window responsive without slowing the reading.
constexpr int DefaultChecksumPiece = 1024 * 1024;

// Reads the range in pieces of pieceSize bytes and feeds every checksum.
// Between two pieces keepGoing gets the share done (0 to 1) and stops the
// work by returning false.
TChecksumOutcome ComputeChecksums(THexEditor& editor, const TChecksumRange& range, int pieceSize,
                                  const std::function<bool(double done)>& keepGoing);

// "Selection: 0x10 (16) - 0x1F (31), 16 bytes" or "Whole file: 1024 bytes".
std::string ChecksumRangeText(const TChecksumRange& range);

// All digests as lines "CRC-32: 352441c2", after a line naming the range,
// for the clipboard; lines end in CR LF.
std::string ChecksumReport(const TChecksumOutcome& outcome);
