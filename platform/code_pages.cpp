/*
 * Lets a caller override the code pages; with none set, the platform's serve.
 */
#include "platform/code_pages.h"

namespace {
const TCodePages* SelectedCodePages = nullptr;
}  // namespace

const TCodePages& CodePages() { return SelectedCodePages ? *SelectedCodePages : PlatformCodePages(); }

void SetCodePages(const TCodePages* pages) { SelectedCodePages = pages; }
