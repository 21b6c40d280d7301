// A control may die before its window: from then on nothing the window
// receives, queued or new, reaches the control.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/control.h"
#include "platform/headless/headless_host.h"

namespace {

constexpr std::uint32_t kPrivateMessage = 0x0400 + 7;  // WM_USER + 7

// Counts what reaches it in a tally that outlives it.
class TCountingControl final : public TWinControl {
 public:
  TCountingControl(TControlHost& host, int& received) : TWinControl(host), FReceived(received) {}
  void WndProc(TMessage& message) override {
    ++FReceived;
    TWinControl::WndProc(message);
  }

 private:
  int& FReceived;
};

TEST(ControlLifetime, MessagesQueuedForADestroyedControlAreDropped) {
  THeadlessHost host;
  int received = 0;
  auto control = std::make_unique<TCountingControl>(host, received);
  host.CreateHandle(*control);
  host.PostToSelf(kPrivateMessage, 0, 0);
  ASSERT_EQ(host.ProcessMessages(), 1) << "a live control gets what was posted";
  host.PostToSelf(kPrivateMessage, 0, 0);
  control.reset();
  EXPECT_FALSE(host.HandleAllocated());
  EXPECT_EQ(host.ProcessMessages(), 0);
  host.PostToSelf(kPrivateMessage, 0, 0);
  EXPECT_EQ(host.PendingMessages(), 0u);
  EXPECT_EQ(received, 1);
}

TEST(ControlLifetime, AnotherControlOfTheSameHostDyingChangesNothing) {
  THeadlessHost host;
  int served = 0;
  int other = 0;
  TCountingControl control(host, served);
  host.CreateHandle(control);
  std::make_unique<TCountingControl>(host, other).reset();
  host.PostToSelf(kPrivateMessage, 0, 0);
  EXPECT_TRUE(host.HandleAllocated());
  EXPECT_EQ(host.ProcessMessages(), 1);
  EXPECT_EQ(served, 1);
  EXPECT_EQ(other, 0);
}

}  // namespace
