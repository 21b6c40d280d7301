// Saves one file over and over, as an editor whose user keeps pressing Save:
// load, change the first byte, save with a backup. Tests kill it at random
// moments and look at what is left on disk.
//
//   save_loop FILE
//
// Prints "saved N" after each save, N counting from 1, and never stops.
#include <cstdio>
#include <string>

#include "hexeditor/document/raw_document.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: save_loop FILE\n");
    return 2;
  }
  const std::string target = argv[1];
  THexDocument doc;
  for (long saves = 1;; ++saves) {
    if (!doc.LoadFromFile(target)) {
      std::fprintf(stderr, "cannot load %s: %s\n", target.c_str(), doc.LastError().Text.c_str());
      return 1;
    }
    doc.SetMemory(0, static_cast<std::uint8_t>(doc.GetMemory(0) + 1));
    TRawDocument(doc).MarkModified();
    if (!doc.SaveToFile(target)) {
      std::fprintf(stderr, "cannot save %s: %s\n", target.c_str(), doc.LastError().Text.c_str());
      return 1;
    }
    std::printf("saved %ld\n", saves);
    std::fflush(stdout);
  }
}
