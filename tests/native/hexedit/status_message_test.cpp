/*
 * Checks that a message lives for one action: it shows while the action that set it runs, the next
 * ActionStarted clears it for good, and within one action the newest Show wins.
 */
#include "hexedit/status_message.h"

#include <gtest/gtest.h>

namespace {

TEST(StatusMessage, AMessageStaysWhileItsActionLastsAndGoesWithTheNext) {
  TStatusMessage message;
  EXPECT_EQ(message.Text(), "");
  message.ActionStarted();
  message.Show("Found at 0x40 (64).");
  EXPECT_EQ(message.Text(), "Found at 0x40 (64).") << "the action that showed it is still running";
  message.ActionStarted();
  EXPECT_EQ(message.Text(), "");
  message.ActionStarted();
  EXPECT_EQ(message.Text(), "") << "it does not come back";
  message.Show("Search stopped.");
  message.Show("Searching... 50%");
  EXPECT_EQ(message.Text(), "Searching... 50%") << "the newest of one action";
}

}  // namespace
