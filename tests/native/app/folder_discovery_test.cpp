#include "app/folder_discovery.h"

#include <gtest/gtest.h>

namespace {

struct UninstallCase {
  const char* text;
  const char* folder;
};

// [q] in the original samples is a double quote, [b] a blank.
constexpr UninstallCase kUninstallCases[] = {
    {R"(C:\WINDOWS\remove.exe -f"C:\Games\Korvane\setup.log" -c"C:\Games\Korvane\setup.dll")",
     R"(C:\Games\Korvane\)"},
    {R"(C:\WINDOWS\remove.exe -f"C:\Games\Korvane\setup.log")", R"(C:\Games\Korvane\)"},
    {R"(C:\WINDOWS\remove.exe -fC:\Games\Korvane\setup.log -cC:\Games\Korvane\setup.dll)", R"(C:\Games\Korvane\)"},
    {R"(C:\WINDOWS\remove.exe "C:\Games\Korvane\UNINST0.000" "C:\Games\Korvane\setup.log")",
     R"(C:\Games\Korvane\)"},
    {R"(C:\Games\Korvane\remove.exe)", R"(C:\Games\Korvane\)"},
    // A blank inside a quoted program path used to split it ("Files\Korvane\").
    {R"("C:\Program Files\Korvane\remove.exe" /x)", R"(C:\Program Files\Korvane\)"},
    // The marker at the very start: the folder begins right after its quote.
    {R"( -f"C:\Game\x.isu")", R"(C:\Game\)"},
    {R"(")", ""},
    {"ab", ""},
    {"", ""},
    // A marker still decides over a leading quoted program.
    {R"("C:\WINDOWS\remove.exe" -f"D:\Hry\Korvane\setup.log")", R"(D:\Hry\Korvane\)"},
    {R"("C:\WINDOWS\remove.exe" "D:\Old\UNINST0.000" "C:\Games\Korvane\setup.log")", R"(C:\Games\Korvane\)"},
    // A leading quoted program is skipped whole; the argument after it names the folder.
    {R"("C:\WINDOWS\UNWISE.EXE" C:\Games\Korvane\INSTALL.LOG)", R"(C:\Games\Korvane\)"},
    {R"("C:\WINDOWS\UNWISE.EXE"   "C:\Hry\Korvane 2\INSTALL.LOG")", R"(C:\Hry\Korvane 2\)"},
    {R"("C:\Program Files\Korvane\remove.exe" "C:\Games\Korvane\setup.log" -c"C:\Games\Korvane\setup.dll")",
     R"(C:\Games\Korvane\)"},
    // Without an argument that holds a folder, the program's own folder.
    {R"("C:\Program Files\Korvane\remove.exe")", R"(C:\Program Files\Korvane\)"},
    {R"("remove.exe" /x)", ""},
    // Non-ASCII folder names pass through untouched (UTF-8).
    {"C:\\WINDOWS\\remove.exe -f\"C:\\Hry\\Jiří\\setup.log\"", "C:\\Hry\\Jiří\\"},
};

TEST(FolderFromUninstallString, SampleTable) {
  for (const auto& sample : kUninstallCases)
    EXPECT_EQ(FolderFromUninstallString(sample.text), sample.folder) << "uninstall text: " << sample.text;
}

}  // namespace
