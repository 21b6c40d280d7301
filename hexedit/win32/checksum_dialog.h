// The dialog that shows the checksums: the range they cover, one read-only
// field per digest, and Copy, which puts them all on the clipboard as text.
#pragma once

#include <windows.h>

#include "hexedit/checksums.h"

// The fields' control IDs, one per digest in the order of AllChecksumKinds,
// so tools and tests can read them.
constexpr int FirstDigestId = 201;
constexpr int ChecksumRangeId = 200;
constexpr int CopyChecksumsId = 210;

void ShowChecksumDialog(HWND owner, const TChecksumOutcome& outcome);

// Puts UTF-8 text on the clipboard as UTF-16; false when it could not.
bool PutTextOnClipboard(HWND owner, const std::string& text);
