// Saves one file over and over, as an editor whose user keeps pressing Save:
// load, change the first byte, save with a backup. Tests kill it at random
// moments and look at what is left on disk.
//
//   save_loop FILE          saves until it is killed
//   save_loop FILE COUNT    saves COUNT times beside another save_loop
//
// Prints "saved N" after each save, N counting from 1. With a count, a save
// that fails only because the other process holds the file is tried again
// later; any other failure ends the program with status 1.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "hexeditor/document/raw_document.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: save_loop FILE [COUNT]\n");
    return 2;
  }
  const std::string target = argv[1];
  const long count = argc == 3 ? std::atol(argv[2]) : 0;
  THexDocument doc;
  for (long saves = 1; count == 0 || saves <= count; ++saves) {
    if (!doc.LoadFromFile(target)) {
      if (count > 0 && doc.LastError().Kind == TFileErrorKind::InUse) {
        --saves;
        continue;
      }
      std::fprintf(stderr, "cannot load %s: %s\n", target.c_str(), doc.LastError().Text.c_str());
      return 1;
    }
    doc.SetMemory(0, static_cast<std::uint8_t>(doc.GetMemory(0) + 1));
    TRawDocument(doc).MarkModified();
    if (!doc.SaveToFile(target)) {
      if (count > 0 && doc.LastError().Kind == TFileErrorKind::InUse) {
        --saves;
        continue;
      }
      std::fprintf(stderr, "cannot save %s: %s\n", target.c_str(), doc.LastError().Text.c_str());
      return 1;
    }
    std::printf("saved %ld\n", saves);
    std::fflush(stdout);
  }
  return 0;
}
