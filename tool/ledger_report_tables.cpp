/*
 * Lays out recorded weeks and report rows as tables of cells, ready to be written as CSV or JSON.
 * Each function fixes the columns first and then fills the rows in the same order, so a column and
 * its cell must be added, moved or made conditional together. A figure that does not exist becomes
 * an absent cell, not a zero.
 */
#include "tool/ledger_report_tables.h"

Table weeksTable(const std::vector<RecordedWeek>& weeks) {
  Table table{
      {"store", "week_starting", "employees", "paid_hours", "payroll", "sales", "recorded_at"}, {}};
  for (const RecordedWeek& week : weeks)
    table.rows.push_back(
        {textCell(week.store), textCell(week.weekStarting), countCell(week.employees),
         hoursCell(week.paidHours), centsCell(week.payrollCents),
         week.hasSales ? centsCell(week.salesCents) : absentCell(), textCell(week.recordedAt)});
  return table;
}

Table reportTable(const LedgerReport& report, ReportGrouping by) {
  Table table{{"store"}, {}};
  switch (by) {
    case ReportGrouping::kEmployee:
      table.columns.insert(table.columns.end(), {"name", "payroll_number"});
      break;
    case ReportGrouping::kDepartment:
      table.columns.push_back("department");
      break;
    case ReportGrouping::kWeek:
      table.columns.push_back("week_starting");
      break;
    case ReportGrouping::kStore:
      break;
  }
  // By department a row has 13 cells: store, department, six hour figures, percent, wages, two
  // sales figures and weeks. By employee it has 12, with two naming cells and no sales.
  table.columns.insert(table.columns.end(), {"regular", "overtime", "sick", "vacation", "other",
                                             "paid_hours", "overtime_percent", "wages"});
  const bool byDepartment = by == ReportGrouping::kDepartment;
  if (byDepartment) table.columns.insert(table.columns.end(), {"sales", "sales_per_hour"});
  table.columns.push_back("weeks");

  for (const ReportRow& row : report.rows) {
    const ReportSums& sums = row.sums;
    std::vector<Cell> cells{textCell(row.store)};
    // By store the key is left out, since the store column already names the row.
    if (by != ReportGrouping::kStore) cells.push_back(textCell(row.key));
    if (by == ReportGrouping::kEmployee) cells.push_back(textCell(row.payrollNumber));
    for (const double hours :
         {sums.regular, sums.overtime, sums.sick, sums.vacation, sums.other, sums.paidHours})
      cells.push_back(hoursCell(hours));
    double percent = 0, perHour = 0;
    // A percentage with two decimals, as the hours are written.
    cells.push_back(overtimePercent(sums, percent) ? hoursCell(percent) : absentCell());
    cells.push_back(centsCell(sums.wagesCents));
    if (byDepartment) {
      // Recorded sales of zero stay distinct from sales that were not recorded.
      cells.push_back(sums.hasSales ? centsCell(sums.salesCents) : absentCell());
      cells.push_back(salesPerHour(sums, perHour) ? moneyCell(perHour) : absentCell());
    }
    cells.push_back(countCell(sums.weeks));
    table.rows.push_back(std::move(cells));
  }
  return table;
}
