// Tidies one folder over and over, as editors starting one after another
// would: removes the working copies and side files that nobody holds. A
// floor test runs it beside documents made in the same folder.
//
//   tidy_loop FOLDER
//
// Prints "tidying" once the first pass is done, and never stops.
#include <cstdio>
#include <string>

#include "hexeditor/document/document.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tidy_loop FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  RemoveOrphanedWorkingCopies(folder);
  std::printf("tidying\n");
  std::fflush(stdout);
  for (;;) RemoveOrphanedWorkingCopies(folder);
}
