// Generated code-page tables of the portable build (code_page_tables.cpp).
#pragma once

#include "platform/system/code_pages/table_code_pages.h"

extern const TCodePageTables Windows1252Oem437;
extern const TCodePageTables Windows1250Oem852;
