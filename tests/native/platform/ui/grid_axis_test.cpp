// One direction of the grid as arithmetic: with one size for all cells the
// answers are closed-form, and must agree with a walk over the same sizes
// given cell by cell; at the edges (tens of millions of rows, counts that do
// not fill the view, fixed cells) they are checked by hand.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/grid.h"

namespace {

std::string Describe(const TGridAxis& axis) {
  std::ostringstream text;
  text << "count " << axis.Count << " fixed " << axis.Fixed << " first " << axis.First << " extent " << axis.Extent
       << " line " << axis.Line << " size " << axis.UniformSize;
  return text.str();
}

// Every answer of the uniform axis against the same axis with its size
// spelled out per cell, which the grid answers by walking.
void ExpectSameAnswers(const TGridAxis& uniform) {
  const std::vector<int> sizes(static_cast<std::size_t>(uniform.Count), uniform.UniformSize);
  TGridAxis walked = uniform;
  walked.Sizes = &sizes;
  const std::string where = Describe(uniform);
  EXPECT_EQ(uniform.FixedExtent(), walked.FixedExtent()) << where;
  EXPECT_EQ(uniform.LastVisible(), walked.LastVisible()) << where;
  EXPECT_EQ(uniform.LastFullyVisible(), walked.LastFullyVisible()) << where;
  EXPECT_EQ(uniform.MaxFirst(), walked.MaxFirst()) << where;
  EXPECT_EQ(uniform.LastFixedInView(), walked.LastFixedInView()) << where;
  for (int cell = -1; cell <= uniform.Count; ++cell)
    EXPECT_EQ(uniform.Start(cell), walked.Start(cell)) << where << " start of " << cell;
  for (int pixel = -2; pixel <= uniform.Extent + 2; ++pixel)
    EXPECT_EQ(uniform.CellAt(pixel), walked.CellAt(pixel)) << where << " pixel " << pixel;
  for (int lo = -1; lo <= uniform.Count; ++lo)
    for (int hi = lo; hi <= uniform.Count; ++hi)
      EXPECT_EQ(uniform.Span(lo, hi), walked.Span(lo, hi)) << where << " span " << lo << ".." << hi;
}

TEST(GridAxis, UniformArithmeticAgreesWithWalkingEveryCell) {
  constexpr int counts[] = {1, 2, 3, 7, 20};
  constexpr int extents[] = {-5, 0, 1, 9, 10, 11, 55, 100};
  constexpr int lines[] = {-1, 0, 1, 3};
  constexpr int sizes[] = {-4, 0, 1, 10};
  for (const int count : counts)
    for (int fixed = 0; fixed < std::min(count, 3); ++fixed)
      for (int first = fixed; first < count; ++first)
        for (const int extent : extents)
          for (const int line : lines)
            for (const int size : sizes) ExpectSameAnswers(TGridAxis{count, fixed, first, extent, line, nullptr, size});
}

constexpr int kRowsOfOneGiB = 67'108'864;  // 1 GiB at 16 bytes a line

struct EdgeCase {
  const char* name;
  TGridAxis axis;
  int lastVisible;
  int lastFullyVisible;
  int maxFirst;
  int cellAtLastPixel;  // CellAt(Extent - 1)
};

void PrintTo(const EdgeCase& c, std::ostream* out) { *out << c.name << ": " << Describe(c.axis); }

class GridAxisEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(GridAxisEdges, AnswerFromTheViewAlone) {
  const EdgeCase& c = GetParam();
  EXPECT_EQ(c.axis.LastVisible(), c.lastVisible);
  EXPECT_EQ(c.axis.LastFullyVisible(), c.lastFullyVisible);
  EXPECT_EQ(c.axis.MaxFirst(), c.maxFirst);
  EXPECT_EQ(c.axis.CellAt(c.axis.Extent - 1), c.cellAtLastPixel);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, GridAxisEdges,
    ::testing::Values(
        // 18-pixel rows, 360 pixels: twenty rows exactly.
        EdgeCase{"OneGiBAtTheTop", {kRowsOfOneGiB, 0, 0, 360, 0, nullptr, 18}, 19, 19, kRowsOfOneGiB - 20, 19},
        // Five more pixels show the start of a twenty-first row.
        EdgeCase{"OneGiBPartRowBelow", {kRowsOfOneGiB, 0, 0, 365, 0, nullptr, 18}, 20, 19, kRowsOfOneGiB - 20, 20},
        EdgeCase{"OneGiBAtTheBottom",
                 {kRowsOfOneGiB, 0, kRowsOfOneGiB - 20, 365, 0, nullptr, 18},
                 kRowsOfOneGiB - 1,
                 kRowsOfOneGiB - 1,
                 kRowsOfOneGiB - 20,
                 -1},
        // A fixed row of 18 + 1 pixels leaves 341: eighteen rows of 19 need 341 - 1.
        EdgeCase{"OneGiBUnderAFixedRow", {kRowsOfOneGiB, 1, 1, 360, 1, nullptr, 18}, 18, 18, kRowsOfOneGiB - 18, 18},
        // Rows not measured yet have no height: all of them "fit", none is under the mouse.
        EdgeCase{"OneGiBOfRowsWithoutHeight",
                 {kRowsOfOneGiB, 0, 0, 360, 0, nullptr, 0},
                 kRowsOfOneGiB - 1,
                 kRowsOfOneGiB - 1,
                 0,
                 -1},
        EdgeCase{"FewerRowsThanTheViewHolds", {5, 0, 0, 360, 0, nullptr, 18}, 4, 4, 0, -1},
        EdgeCase{"FewerRowsWithAFixedOne", {5, 1, 1, 360, 1, nullptr, 18}, 4, 4, 1, -1},
        // Pixel arithmetic past the int range must not wrap.
        EdgeCase{"AsManyRowsAsAnIntCounts",
                 {INT_MAX, 0, INT_MAX - 3, 1000, 0, nullptr, 400},
                 INT_MAX - 1,
                 INT_MAX - 2,
                 INT_MAX - 2,
                 INT_MAX - 1},
        EdgeCase{"AllButOneRowFixed",
                 {kRowsOfOneGiB, kRowsOfOneGiB - 1, kRowsOfOneGiB - 1, 360, 0, nullptr, 18},
                 kRowsOfOneGiB - 2,
                 kRowsOfOneGiB - 2,
                 kRowsOfOneGiB - 1,
                 19}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(GridAxis, HugeCountsPlaceAndSpanOnlyTheRowsInView) {
  const TGridAxis rows{kRowsOfOneGiB, 1, 1000, 360, 0, nullptr, 18};
  EXPECT_EQ(rows.FixedExtent(), 18);
  EXPECT_EQ(rows.Start(0), 0);
  EXPECT_EQ(rows.Start(999), std::nullopt) << "scrolled away";
  EXPECT_EQ(rows.Start(1000), 18);
  EXPECT_EQ(rows.Start(1018), 342);
  EXPECT_EQ(rows.Start(1019), std::nullopt) << "starts at the bottom edge";
  EXPECT_EQ(rows.Start(kRowsOfOneGiB - 1), std::nullopt);
  EXPECT_EQ(rows.LastFixedInView(), 0);
  EXPECT_EQ(rows.Span(0, kRowsOfOneGiB - 1), (std::pair{0, 360})) << "the fixed row through the last one in view";
  EXPECT_EQ(rows.Span(2000, kRowsOfOneGiB - 1), std::nullopt);
  EXPECT_EQ(rows.Span(1005, 1005), (std::pair{108, 126}));
  EXPECT_EQ(rows.CellAt(17), 0);
  EXPECT_EQ(rows.CellAt(18), 1000);
}

}  // namespace
