// Fill and Insert Bytes: a pattern of bytes, repeated until it fills the
// selection or gives the count asked for. Each is one change of the
// control and so one undo step.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hexedit/goto_offset.h"
#include "hexedit/search_pattern.h"
#include "hexeditor/document/translation.h"

class THexEditor;

// The most bytes one Fill or Insert Bytes writes: they are made in memory first.
constexpr int MaxPatternBytes = 64 * 1024 * 1024;

// Hex bytes as Find reads them, or ANSI text whose characters become bytes
// through the character set.
TSearchPattern ParseBytePattern(std::string_view text, TPatternKind kind, TTranslationType translation);

// count bytes: the pattern again and again, the last time cut short.
std::vector<std::uint8_t> RepeatedPattern(std::span<const std::uint8_t> pattern, int count);

// How many bytes to insert: hex after 0x or $, or decimal, 1 to MaxPatternBytes.
TParsedNumber ParseInsertCount(std::string_view text);

// Why the selection cannot be filled, or nothing when it can.
std::string FillRefusal(const THexEditor& editor);
// Why bytes cannot be inserted at the caret, or nothing when they can.
std::string InsertRefusal(const THexEditor& editor);

// Writes the pattern over the selected bytes; the size stays, so this works
// where the size is fixed. The filled bytes stay selected. Gives back why
// nothing was done, or nothing.
std::string FillSelection(THexEditor& editor, std::span<const std::uint8_t> pattern);
// Inserts count bytes of the pattern before the caret's byte and selects
// them. Gives back why nothing was done, or nothing.
std::string InsertPattern(THexEditor& editor, int count, std::span<const std::uint8_t> pattern);
