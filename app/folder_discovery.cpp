#include "app/folder_discovery.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/paths.h"

namespace {

// 1-based position of the first occurrence of needle, 0 when absent.
int Pos(std::string_view needle, std::string_view text) {
  const auto found = text.find(needle);
  return found == std::string_view::npos ? 0 : static_cast<int>(found) + 1;
}

// A double-quoted program path at the very start of an uninstall text.
struct TQuotedProgram {
  int ArgumentStart;   // 1-based: past the closing quote, the blanks and one opening quote
  std::string Folder;  // the program's own folder
};

std::optional<TQuotedProgram> LeadingQuotedProgram(std::string_view text) {
  if (text.empty() || text.front() != '"') return std::nullopt;
  const auto closing = text.find('"', 1);
  if (closing == std::string_view::npos) return std::nullopt;
  auto next = std::min(text.find_first_not_of(' ', closing + 1), text.size());
  if (next < text.size() && text[next] == '"') ++next;
  return TQuotedProgram{static_cast<int>(next) + 1, FolderPartOf(text.substr(1, closing - 1))};
}

}  // namespace

std::string FolderFromUninstallString(std::string_view text) {
  if (text.empty()) return {};

  int start = 0;
  if (const int f = Pos(" -f\"", text); f != 0)
    start = f + 4;
  else if (const int g = Pos(" -f", text); g != 0)
    start = g + 3;

  const int quotedC = Pos(" -c\"", text);
  int end = quotedC != 0 ? quotedC - 4 : Pos(" -c", text) - 3;

  if (const int u = Pos("UNINST0.000\" \"", text); u != 0) start = u + 14;

  // Without a marker, a quoted program path at the start is skipped whole:
  // a blank inside the quotes must not split it, and the file that names the
  // folder is the argument after it.
  std::optional<TQuotedProgram> program;
  if (start == 0) program = LeadingQuotedProgram(text);
  if (program) {
    start = program->ArgumentStart;
  } else {
    if (start == 0) start = Pos("\"", text) + 1;
    if (start < 5) start = Pos(" ", text) + 1;
  }
  const int length = static_cast<int>(text.size());
  if (start > end) end = length;

  std::string folder;
  if (end > start && start <= length) {
    const auto count = static_cast<std::size_t>(std::min(end - start, length - start + 1));
    folder = FolderPartOf(text.substr(static_cast<std::size_t>(start - 1), count));
  }
  // A program given without a usable argument names its own folder.
  return folder.empty() && program ? program->Folder : folder;
}
