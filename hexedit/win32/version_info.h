// The program's own version resource, read at run time.
#pragma once

#include "hexedit/about.h"

// Empty texts where the resource lacks them.
TProgramVersion ReadProgramVersion();
