// The lines below the benchmark table: the goals missed with their ratios
// and how many were met, and the legend of what each limit does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench/goal_summary.h"
#include "bench/limit_legend.h"

namespace {

// Every row has 5 samples, and the times are given as project, then limit, so the ratio is the
// first divided by the second.
BenchRow row(const std::string& operation, int employees, double project, double limit, double goal,
             const std::string& limitDoes = "") {
  return {operation, employees, Unit::kSeconds, project, limit, goal, 5, limitDoes};
}

TEST(GoalSummary, NamesEachMissedGoalWithItsRatioThenCountsTheGoalsMet) {
  const std::vector<BenchRow> rows = {
      row("load", 1000, 3.0, 2.0, 1.5),         // exactly at the goal: met
      row("load", 32767, 2.8, 1.0, 1.5),        // missed
      row("report", 1000, 1.0, 2.0, 1.25),      // faster than the limit: met
      row("listing", 1000, 1.2549, 1.0, 1.25),  // missed by less than two decimals show
      row("start-up", 1000, 1.0, 0.0, 3),       // no limit measured: missed
  };
  // Misses keep the order of the rows, and the count comes last. At two decimals 1.2549 would read
  // 1.25x, the same as its goal, so a third is shown. A limit of 0 allows no division, so words
  // take the ratio's place.
  const std::vector<std::string> expected = {
      "MISSED load, 32767 employees: 2.80x, goal <= 1.50x",
      "MISSED listing, 1000 employees: 1.255x, goal <= 1.25x",
      "MISSED start-up, 1000 employees: no limit measured, goal <= 3.00x",
      "2 of 5 goals met",
  };
  EXPECT_EQ(goalSummary(rows), expected);
}

TEST(GoalSummary, AllMetAndNoRows) {
  // With nothing missed, the count is the only line.
  EXPECT_EQ(goalSummary({row("add", 1000, 1, 1, 2), row("add", 10000, 1.9, 1, 2)}),
            std::vector<std::string>{"2 of 2 goals met"});
  EXPECT_EQ(goalSummary({}), std::vector<std::string>{"0 of 0 goals met"});
}

// Operations with the same limit text share an entry, which stands where the first of them
// appeared: "add last" joins "add first" ahead of "start-up". A second size does not repeat a
// name, and rows with an empty text share an entry too.
TEST(LimitLegend, OneEntryPerLimitInTheOrderOfFirstRowsWrappedToTheWidth) {
  const std::vector<BenchRow> rows = {
      row("add first", 1000, 1, 1, 2, "a binary search, then one insert into the array"),
      row("start-up", 1000, 1, 1, 3, "true on a terminal"),
      row("load", 1000, 1, 1, 1.5),
      row("add first", 32767, 1, 1, 2, "a binary search, then one insert into the array"),
      row("add last", 32767, 1, 1, 2, "a binary search, then one insert into the array"),
      row("start-up", 32767, 1, 1, 3, "true on a terminal"),
      row("report", 1000, 1, 1, 1.25),
  };
  const std::vector<std::string> expected = {
      "What each limit does:",
      "  add first / add last: a binary search, then one insert",
      "    into the array",
      "  start-up: true on a terminal",
      "  load / report: (not described)",
  };
  // The first wrapped line is exactly 56 characters long, so a line may fill the width; "into" has
  // to move down.
  EXPECT_EQ(limitLegend(rows, 56), expected);
  for (const std::string& line : limitLegend(rows, 56)) EXPECT_LE(line.size(), 56u) << line;
}

TEST(LimitLegend, AWordLongerThanTheWidthStandsAlone) {
  // With its indent the long word takes 20 columns of the 10 allowed. It is not split, and the "x"
  // after it starts a new line.
  const std::vector<std::string> expected = {
      "What each limit does:",
      "  op:",
      "    abcdefghijklmnop",
      "    x",
  };
  EXPECT_EQ(limitLegend({row("op", 1, 1, 1, 1, "abcdefghijklmnop x")}, 10), expected);
  // No rows give no legend at all, not even its heading.
  EXPECT_TRUE(limitLegend({}, 80).empty());
}

}  // namespace
