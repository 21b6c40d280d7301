// Stored forms laid out for screens of more than 96 pixels per inch.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/instalace.h"
#include "platform/ui/forms.h"

namespace {

struct TMulDivCase {
  int Value, Numerator, Denominator, Expected;
};

// Worked cases: 517*144/96 = 775.5 rounds to 776. -11*144/96 = -16.5 rounds to -17. -11*120/96 =
// -13.75 gives -14, and 13*120/96 = 16.25 gives 16. So halves go away from zero and other
// fractions go to the nearest whole number.
TEST(FormScalingTest, MulDivRoundsHalfAwayFromZero) {
  // In the large cases 2,000,000,000*3 is 6,000,000,000, beyond 32 bits, yet the quotient
  // 1,500,000,000 fits.
  const TMulDivCase cases[] = {
      {517, 96, 96, 517},
      {517, 144, 96, 776},
      {-11, 144, 96, -17},
      {-11, 120, 96, -14},
      {13, 120, 96, 16},
      {75, 144, 96, 113},
      {-16, 144, 96, -24},
      {0, 144, 96, 0},
      // A product beyond 32 bits still comes out right.
      {2'000'000'000, 3, 4, 1'500'000'000},
      {-2'000'000'000, 3, 4, -1'500'000'000},
  };
  for (const TMulDivCase& c : cases)
    EXPECT_EQ(MulDivRounded(c.Value, c.Numerator, c.Denominator), c.Expected)
        << c.Value << " * " << c.Numerator << " / " << c.Denominator;
}

// Throws instead of returning end(), so a renamed or missing control fails the test rather than
// reading past the vector.
const TControlDescription& Named(const std::vector<TControlDescription>& description, const std::string& name) {
  const auto found = std::find_if(description.begin(), description.end(),
                                  [&](const TControlDescription& control) { return control.Name == name; });
  if (found == description.end()) throw std::logic_error("no control " + name);
  return *found;
}

TEST(FormScalingTest, AtTheDesignResolutionNothingChanges) {
  for (const TControlDescription& control : TForm1::Description()) {
    // Scaling to the design resolution is a ratio of one, so every length and the whole font must
    // come back unchanged.
    const TControlDescription scaled = ScaledDescription(control, DesignPixelsPerInch);
    EXPECT_EQ(scaled.Left, control.Left) << control.Name;
    EXPECT_EQ(scaled.Top, control.Top) << control.Name;
    EXPECT_EQ(scaled.Width, control.Width) << control.Name;
    EXPECT_EQ(scaled.Height, control.Height) << control.Name;
    EXPECT_EQ(scaled.Font, control.Font) << control.Name;
  }
}

struct TScaledCase {
  const char* Name;
  int Left, Top, Width, Height, FontHeight;
};

TEST(FormScalingTest, At144PixelsPerInchEverythingGrowsByHalfButTheFormKeepsItsPlace) {
  // At 144 the ratio is 3/2, rounded as in the MulDivRounded cases: a stored 517 would become 776
  // and a font height of -11 would become -17. Form1's Left and Top are the exception; they stay
  // as stored.
  const TScaledCase cases[] = {
      // The form's stored place is where it opens, whatever the screen.
      {"Form1", 141, 216, 776, 266, -17},
      {"Label2", 246, 30, 302, 29, -24},
      {"Edit1", 24, 95, 710, 32, -17},
      {"Button1", 339, 140, 113, 38, -17},
  };
  const auto& description = TForm1::Description();
  for (const TScaledCase& c : cases) {
    // Labels each failure with the control it came from.
    SCOPED_TRACE(c.Name);
    const TControlDescription& stored = Named(description, c.Name);
    const TControlDescription scaled = ScaledDescription(stored, 144);
    EXPECT_EQ(scaled.Left, c.Left);
    EXPECT_EQ(scaled.Top, c.Top);
    EXPECT_EQ(scaled.Width, c.Width);
    EXPECT_EQ(scaled.Height, c.Height);
    EXPECT_EQ(scaled.Font.Height, c.FontHeight);
    // What is not a length stays as stored.
    EXPECT_EQ(scaled.Font.Name, stored.Font.Name);
    EXPECT_EQ(scaled.Font.Bold, stored.Font.Bold);
    EXPECT_EQ(scaled.Caption, stored.Caption);
    // Tab order is a position in a sequence, not a length, so it must not scale either.
    EXPECT_EQ(scaled.TabOrder, stored.TabOrder);
  }
}

}  // namespace
