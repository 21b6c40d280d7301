/*
 * Scales stored form descriptions from the 96-pixels-per-inch design to a screen's, rounding in
 * 64-bit arithmetic.
 */
#include "platform/ui/forms.h"

#include <cstdint>

int MulDivRounded(int value, int numerator, int denominator) {
  const std::int64_t product = static_cast<std::int64_t>(value) * numerator;
  const std::int64_t half = denominator / 2;
  // Division truncates, so half the divisor is moved away from zero first: 5 at 144 gives (720 +
  // 48) / 96 = 8, and -5 gives -8.
  return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

TControlDescription ScaledDescription(TControlDescription description, int pixelsPerInch) {
  const auto scale = [pixelsPerInch](int& value) { value = MulDivRounded(value, pixelsPerInch, DesignPixelsPerInch); };
  if (description.Kind != TControlKind::Form) {
    scale(description.Left);
    scale(description.Top);
  }
  scale(description.Width);
  scale(description.Height);
  scale(description.Font.Height);
  return description;
}
