// The lines of the benchmark table's rows: every column where the heading
// puts it whatever the operation's name, the samples each row was taken
// over, and the rows the table refuses.
#include <gtest/gtest.h>

#include <string>

#include "bench/bench_row.h"

namespace {

// The fixed times make a ratio of 7.59 / 3.38, about 2.25, which is over the goal of 2, so these
// rows read MISSED.
BenchRow row(const std::string& operation, int runs, const std::string& limitDoes = "a floor") {
  return {operation, 32767, Unit::kSeconds, 7.59e-6, 3.38e-6, 2, runs, limitDoes};
}

TEST(BenchRowLine, ColumnsStandUnderTheHeadingForEveryNameThatFits) {
  const std::string heading = benchHeadingLine();
  // Numbers are aligned to the right, so columns are compared by where they end: this is the
  // position just after the heading's "runs".
  const std::size_t runsEnd = heading.find("runs") + 4;
  for (const std::string name :
       {"add", "bytes xterm-256color: Esc to the menu", "payrota-tool ledger record (SQLite)"}) {
    const std::string line = benchRowLine(row(name, 15));
    EXPECT_EQ(line.find("32767") + 5, heading.find("size") + 4) << line;
    EXPECT_EQ(line.substr(runsEnd - 4, 4), "  15") << line;
    // Comparing all the rest of the line also shows that nothing follows the verdict.
    EXPECT_EQ(line.substr(runsEnd), "  MISSED") << line;
    EXPECT_LE(line.size(), kTableWidth) << line;
  }
  EXPECT_NE(benchRowLine(row("add", 5)).find("7.59 us    3.38 us   2.25x <= 2.00x"),
            std::string::npos);
}

TEST(BenchRowLine, ARowNeedsItsSamplesItsLimitsWordsAndANameThatFits) {
  EXPECT_EQ(benchRowProblem(row("add", 5)), "");
  // An empty problem means the row is accepted; a name of exactly the column's width still fits.
  EXPECT_EQ(benchRowProblem(row(std::string(kOperationWidth, 'x'), 301)), "");
  // The 4 samples and the name one character too long lie just past what is accepted. The texts
  // are looked for within the message, which may say more.
  const struct {
    BenchRow row;
    const char* problem;
  } refused[] = {
      {row("add", 0), "add of 32767 is the median of 0 samples, fewer than 5"},
      {row("add", 4), "add of 32767 is the median of 4 samples, fewer than 5"},
      {row("add", 5, ""), "add of 32767 does not say what its limit does"},
      {row(std::string(kOperationWidth + 1, 'x'), 5),
       "is a longer name than the table's operation column holds"},
  };
  for (const auto& r : refused)
    EXPECT_NE(benchRowProblem(r.row).find(r.problem), std::string::npos) << r.problem;
}

}  // namespace
