#include "platform/file_stream.h"

namespace {
int WritesUntilFailure = 0;
}  // namespace

void InjectWriteFailure(int nthWrite) { WritesUntilFailure = nthWrite; }

bool WriteFailureDue() {
  if (WritesUntilFailure <= 0) return false;
  return --WritesUntilFailure == 0;
}
