// The rota's pagination: every row of every department on exactly one
// page, in order, no page over its room, the sums' page last with at
// least one row, and a page for a department without employees.
#include "tool/rota_pages.h"

#include <gtest/gtest.h>

namespace {

// Checks that paginateRota spreads the departments' rows over pages without loss, and that
// rotaOverview carries each department's figures over. The first test builds one week whose
// departments have row counts at and just past the page limits, then walks the pages with a single
// index that runs on from one department to the next. The second fills a week by hand and compares
// the overview made from it.
TEST(RotaPages, EveryRowOnePageInOrderAndTheSumsLast) {
  for (const Paper paper : {Paper::kA4, Paper::kLetter}) {
    const RotaCapacity room = rotaCapacity(landscapeSize(paper));
    ASSERT_GT(room.rowsWithSums, 10u);
    ASSERT_GT(room.rows, room.rowsWithSums);
    // Counts on either side of each limit: room.rows + room.rowsWithSums can just fit on two
    // pages, and one row more needs a third.
    const std::size_t counts[] = {0,
                                  1,
                                  room.rowsWithSums,
                                  room.rowsWithSums + 1,
                                  room.rows,
                                  room.rows + 1,
                                  room.rows + room.rowsWithSums,
                                  room.rows + room.rowsWithSums + 1,
                                  5 * room.rows};
    RotaWeek week;
    for (const std::size_t count : counts) week.departments.emplace_back().rows.resize(count);
    const std::vector<RotaPage> pages = paginateRota(week, landscapeSize(paper));
    std::size_t at = 0;
    for (std::size_t d = 0; d < week.departments.size(); ++d) {
      const std::size_t count = counts[d];
      std::size_t next = 0;
      bool first = true;
      for (;; ++at) {
        // Ends the walk if a department's last page never comes; without it the loop would read
        // past the vector.
        ASSERT_LT(at, pages.size());
        const RotaPage& page = pages[at];
        EXPECT_EQ(page.department, d);
        EXPECT_EQ(page.firstRow, next) << count;
        EXPECT_EQ(page.continued, !first) << count;
        EXPECT_LE(page.rows, page.last ? room.rowsWithSums : room.rows) << count;
        next += page.rows;
        first = false;
        if (page.last) break;
        EXPECT_GT(page.rows, 0u);
      }
      ++at;
      EXPECT_EQ(next, count);
      if (count > 0) {
        // The index already stands past the department's last page, hence at - 1. With count ==
        // room.rows the rows alone would fill one page, so at least one has to be kept for the
        // page with the sums.
        EXPECT_GT(pages[at - 1].rows, 0u) << count;
      }
    }
    EXPECT_EQ(at, pages.size());
  }
}

TEST(RotaPages, OverviewFiguresOfEachDepartment) {
  RotaWeek week;
  RotaDepartment& deli = week.departments.emplace_back();
  deli.name = "Deli";
  deli.planKnown = true;
  // 7.5, 8.25 and 99.5 are exact in binary, so they can be compared with double literals below
  // without a tolerance.
  deli.planned[2] = 7.5f;
  deli.scheduled[2] = 8.25f;
  deli.wageCost = 99.5f;
  week.departments.emplace_back();  // employees without a department
  const WeekOverview overview = rotaOverview(week, {"Zoë's", {2026, 12, 20}});
  EXPECT_EQ(overview.storeName, "Zoë's");
  EXPECT_EQ(overview.weekText, "Sunday 20 Dec \u2013 Saturday 26 Dec 2026");
  ASSERT_EQ(overview.departments.size(), 2u);
  EXPECT_EQ(overview.departments[0].name, "Deli");
  EXPECT_TRUE(overview.departments[0].planKnown);
  EXPECT_EQ(overview.departments[0].planned[2], 7.5);
  EXPECT_EQ(overview.departments[0].scheduled[2], 8.25);
  EXPECT_EQ(overview.departments[0].wageCost, 99.5);
  EXPECT_EQ(overview.departments[1].name, "(no department)");
  EXPECT_FALSE(overview.departments[1].planKnown);
}

}  // namespace
