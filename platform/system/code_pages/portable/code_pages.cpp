/*
 * Hands out the two table-backed code page pairs, each built once on first use; Western serves as
 * the platform's own.
 */
#include "platform/system/code_pages/portable/code_pages.h"

#include "platform/system/code_pages/portable/code_page_tables.h"

const TCodePages& PortableCodePages(TCodePagePair pair) {
  static const TTableCodePages western(Windows1252Oem437);
  static const TTableCodePages centralEuropean(Windows1250Oem852);
  return pair == TCodePagePair::CentralEuropean ? centralEuropean : western;
}

const TCodePages& PlatformCodePages() { return PortableCodePages(TCodePagePair::Western); }
