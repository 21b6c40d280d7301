// The questions the window asks for the commands. A form: a question whose
// answer is a few labelled lines and, when asked for, a choice between two
// meanings of what was typed: what Select Block, Fill and Insert Bytes ask. The window shows it as a dialog that checks
// the answer with the command's validator before it closes.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Says what is wrong with an input, or nothing when it can be used.
template <typename TInput>
using TValidator = std::function<std::string(const TInput&)>;

struct TFormQuestion {
  std::string Title;
  // One line to type into for each label, in this order.
  std::vector<std::string> Labels;
  // The two choices, beside the line of ChoiceAfter; none without captions.
  std::string FirstChoice;
  std::string SecondChoice;
  std::size_t ChoiceAfter = 0;
  // A line of help under the fields; none when empty.
  std::string Note;
  std::string OkCaption = "OK";
};

struct TFormInput {
  std::vector<std::string> Lines;  // UTF-8, one per label
  bool SecondChosen = false;
  bool operator==(const TFormInput&) const = default;
};

// A choice of one row of a list: the bookmarks, every match Find All found.
// The rows are made as the window shows them, so a long list costs no
// text until it is seen.
struct TListQuestion {
  std::string Title;
  // A line above the list: what it holds, what was left out.
  std::string Heading;
  std::size_t RowCount = 0;
  std::function<std::string(std::size_t row)> Row;
  std::size_t Initial = 0;  // the row selected at first
  std::string OkCaption = "OK";
};
