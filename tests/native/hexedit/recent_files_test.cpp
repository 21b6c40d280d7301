/*
 * Checks the recent-files list. Add puts a name at the front, moves up an entry whose name differs
 * only in letter case, and drops the oldest past Capacity. Remove matches names the same way, and
 * SameFileName is checked in both orders on a table of pairs. Save and Load carry the list through
 * an in-memory settings store under the keys Recent1, Recent2 and so on, and RecentFileCaption
 * builds the numbered menu text.
 */
#include "hexedit/recent_files.h"

#include <gtest/gtest.h>

#include "memory_settings.h"

namespace {

using TNames = std::vector<std::string>;

// Names are added in the order given, so the last one passed ends up first in Names().
TRecentFiles Listing(const TNames& oldestFirst) {
  TRecentFiles recent;
  for (const std::string& name : oldestFirst) recent.Add(name);
  return recent;
}

TEST(RecentFiles, TheNewestComesFirstARepeatMovesUpAndTheNinthPushesTheOldestOut) {
  TRecentFiles recent = Listing({"C:\\a.bin", "C:\\b.bin", "C:\\c.bin"});
  EXPECT_EQ(recent.Names(), (TNames{"C:\\c.bin", "C:\\b.bin", "C:\\a.bin"}));
  // This replaces the "C:\a.bin" entry rather than adding a fourth, so the list stays at three and
  // keeps the newly given spelling at the front.
  recent.Add("c:\\A.BIN");
  EXPECT_EQ(recent.Names(), (TNames{"c:\\A.BIN", "C:\\c.bin", "C:\\b.bin"})) << "the same file in other letters";
  // With three names plus seven new ones, the list now holds D:\7 down to D:\1 and then c:\A.BIN,
  // which is eight names.
  for (int i = 1; i <= 7; ++i) recent.Add("D:\\" + std::to_string(i));
  ASSERT_EQ(recent.Names().size(), TRecentFiles::Capacity);
  EXPECT_EQ(recent.Names().front(), "D:\\7");
  EXPECT_EQ(recent.Names().back(), "c:\\A.BIN") << "C:\\c.bin and C:\\b.bin were the oldest";
}

TEST(RecentFiles, RemoveTakesOutTheFileWhateverItsLettersCase) {
  TRecentFiles recent = Listing({"C:\\Users\\Jiří\\data.bin", "C:\\b.bin"});
  // The removed name has accented capitals, so the case comparison has to cover letters beyond
  // ASCII. Remove returns true only when an entry matched.
  EXPECT_TRUE(recent.Remove("C:\\USERS\\JIŘÍ\\DATA.BIN"));
  EXPECT_EQ(recent.Names(), (TNames{"C:\\b.bin"}));
  EXPECT_FALSE(recent.Remove("C:\\missing.bin"));
  EXPECT_EQ(recent.Names(), (TNames{"C:\\b.bin"}));
}

struct TNameCase {
  const char* A;
  const char* B;
  bool Same;
};

// Each pair is tried both ways round. The "ř"/"r" pair shows that accents are not stripped, and
// the "a.bin2" pair shows that one name being a prefix of the other is not enough.
constexpr TNameCase NameCases[] = {
    {"C:\\Data\\x.BIN", "c:\\data\\X.bin", true},
    {"C:\\Žluťoučký kůň.bin", "c:\\žLUŤOUČKÝ KŮŇ.BIN", true},
    {"C:\\Ĺ\\ŸÀ", "c:\\ĺ\\ÿà", true},
    {"C:\\a.bin", "C:\\a.bin2", false},
    {"C:\\a.bin", "C:\\b.bin", false},
    {"C:\\ř.bin", "C:\\r.bin", false},
    {"C:\\×", "C:\\÷", false},  // signs, no letters
    {"C:\\\200a.bin", "c:\\\200A.BIN", true},  // a stray continuation byte is one character
};

TEST(RecentFiles, NamesAreTheSameFileWhenOnlyTheCaseOfLettersDiffers) {
  for (const TNameCase& c : NameCases) {
    EXPECT_EQ(SameFileName(c.A, c.B), c.Same) << c.A << " / " << c.B;
    EXPECT_EQ(SameFileName(c.B, c.A), c.Same) << c.B << " / " << c.A;
  }
}

TEST(RecentFiles, TheListGoesIntoTheStoreAndComesBackInOrder) {
  TMemorySettings store;
  const TRecentFiles recent = Listing({"C:\\old.bin", "C:\\Users\\Jiří\\new.bin"});
  recent.Save(store);
  // Save writes the newest entry under Recent1 and counts up from there.
  EXPECT_EQ(store.ReadText("Recent1"), "C:\\Users\\Jiří\\new.bin");
  EXPECT_EQ(store.ReadText("Recent2"), "C:\\old.bin");

  TRecentFiles loaded;
  loaded.Load(store);
  EXPECT_EQ(loaded.Names(), recent.Names());

  // A shorter list takes away the entries beyond it.
  Listing({"C:\\only.bin"}).Save(store);
  EXPECT_FALSE(store.ReadText("Recent2"));
}

TEST(RecentFiles, EmptyRepeatedAndWrongKindEntriesInTheStoreAreSkipped) {
  TMemorySettings store;
  store.WriteText("Recent1", "C:\\a.bin");
  store.WriteText("Recent2", "");
  store.WriteText("Recent3", "c:\\A.bin");
  store.WriteNumber("Recent4", 7);
  store.WriteText("Recent5", "C:\\e.bin");
  // Only Recent1 and Recent5 come back. The empty text, the case-only repeat of Recent1, the
  // number and the Recent9 entry are all left out.
  store.WriteText("Recent9", "C:\\ninth.bin");
  TRecentFiles recent;
  recent.Load(store);
  EXPECT_EQ(recent.Names(), (TNames{"C:\\a.bin", "C:\\e.bin"}));
}

TEST(RecentFiles, MenuCaptionsAreNumberedAndShowAmpersands) {
  // The index is zero-based and shown one higher after an ampersand. Every ampersand in the path
  // is doubled so it appears literally, so "a&&b" becomes "a&&&&b".
  EXPECT_EQ(RecentFileCaption(0, "C:\\data.bin"), "&1 C:\\data.bin");
  EXPECT_EQ(RecentFileCaption(7, "C:\\R&D\\a&&b.bin"), "&8 C:\\R&&D\\a&&&&b.bin");
}

}  // namespace
