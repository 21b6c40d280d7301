// The two editing modes every editing command is tested in.
#pragma once

inline constexpr bool Modes[] = {false, true};  // overwrite, then insert
inline const char* ModeName(bool insertMode) { return insertMode ? "insert mode" : "overwrite mode"; }
