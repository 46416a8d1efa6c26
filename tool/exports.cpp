/*
 * Turns decoded employee and department records into tables of typed cells, in the order the
 * records come in, and words the messages about figures or an order that are out of line. Each
 * table builder lays down its column names first and then pushes cells in the same order, since a
 * cell belongs to its column by position alone. The hours table takes its figures from one
 * computeWeek call over the whole list and finds them again by record index. A given Sunday adds
 * its period columns last, once every row exists. nonFiniteProblem reads a finished table and
 * names a row through the column names, so a renamed column can change its messages.
 */
#include "tool/exports.h"

#include <cmath>

#include "store/employee_order.h"
#include "store/payroll.h"
#include "store/shift_rules.h"
#include "store/text_field.h"
#include "store/week.h"
#include "tool/record_text.h"
#include "tool/week_starting.h"

namespace {

// A zero byte is a type not set and gives an empty text. A byte other than F, P or zero goes
// through fieldUtf8 as a field of one character, so an unexpected code is passed on and not taken
// for full or part.
std::string employmentText(char employment) {
  if (employment == 'F') return "full";
  if (employment == 'P') return "part";
  if (employment == 0) return "";
  return fieldUtf8(&employment, 1);
}

// The cells that name an employee: department, name, pay roll number.
std::vector<Cell> whoCells(const EmployeeRecord& e) {
  return {textCell(fieldUtf8(e.department)), textCell(fieldUtf8(e.name)),
          textCell(fieldUtf8(e.payrollNumber))};
}

// Employee rows and totals rows both pass through here, which keeps their hours under the same
// columns. The order must stay that of regular, overtime, sick, vacation and other in hoursTable.
void appendHourCells(std::vector<Cell>& row, float regular, float overtime, float sick,
                     float vacation, float other) {
  for (const float hours : {regular, overtime, sick, vacation, other})
    row.push_back(hoursCell(hours));
}

// A totals row: what it closes, the department's name (none for the
// store), the hour sums, paid hours and pay roll.
std::vector<Cell> totalsRow(const char* kind, Cell department, const WeekTotals& totals) {
  // The three absent cells stand under name, pay roll number and base rate. Without them the hour
  // sums would slide to the left of the employees' hours.
  std::vector<Cell> row{textCell(kind), std::move(department), absentCell(), absentCell(),
                        absentCell()};
  const HourSums& sums = totals.hours;
  appendHourCells(row, sums.regular, sums.overtime, sums.sick, sums.vacation, sums.other);
  row.push_back(hoursCell(totals.paidHours));
  row.push_back(moneyCell(totals.payroll));
  return row;
}

// The week's Sunday and Saturday, added to every row of a table.
void addPeriod(Table& table, const std::optional<CalendarDate>& sunday) {
  if (!sunday) return;
  const std::string start = isoDateText(*sunday);
  // Saturday is 6 * 24 * 60 = 8640 minutes after the Sunday: 2026-12-27 gives 2027-01-02.
  const std::string end = isoDateText(minutesAfter(*sunday, 6 * 24L * 60).date);
  table.columns.push_back("period_start");
  table.columns.push_back("period_end");
  // Only rows already in the table get the two cells, so a caller must add the period after its
  // last row, totals included.
  for (std::vector<Cell>& row : table.rows) {
    row.push_back(textCell(start));
    row.push_back(textCell(end));
  }
}

// The text of the named column in row, or "" without one.
std::string columnText(const Table& table, const std::vector<Cell>& row, const char* name) {
  for (std::size_t i = 0; i < table.columns.size() && i < row.size(); ++i)
    if (table.columns[i] == name) return row[i].text;
  return "";
}

// Tells a table that lacks the column from one whose cell is empty; columnText answers "" for
// both.
bool hasColumn(const Table& table, const char* name) {
  for (const std::string& column : table.columns)
    if (column == name) return true;
  return false;
}

// Who or what a row of the table is about, for a message.
std::string rowName(const Table& table, const std::vector<Cell>& row) {
  // Only an hours table with totals has the column "row". In the other tables kind is empty, and
  // they go on to the tests below, as do the "employee" rows.
  const std::string kind = columnText(table, row, "row");
  if (kind == "store") return "the store's totals";
  if (kind == "department")
    return "the totals of department " + columnText(table, row, "department");
  // Of the tables built here only the departments table has no payroll_number column, so its name
  // is that of a department.
  if (!hasColumn(table, "payroll_number")) return "department " + columnText(table, row, "name");
  const std::string payroll = columnText(table, row, "payroll_number");
  return columnText(table, row, "name") +
         (payroll.empty() ? " (no pay roll number)" : " (pay roll " + payroll + ")");
}

std::string employeeWho(const EmployeeRecord& e) {
  return fieldUtf8(e.department) + ", " + fieldUtf8(e.name);
}

}  // namespace

// Stops at the first bad cell, going row by row and from left to right. Text and absent cells are
// passed over, as their amount means nothing.
std::string nonFiniteProblem(const Table& table) {
  for (const std::vector<Cell>& row : table.rows)
    for (std::size_t i = 0; i < row.size() && i < table.columns.size(); ++i)
      if (row[i].kind != Cell::kText && row[i].kind != Cell::kAbsent &&
          !std::isfinite(row[i].amount))
        return rowName(table, row) + ": " + table.columns[i] + " is " + amountText(row[i]) +
               ", not a finite number; nothing written";
  return "";
}

// Compares each record with the one just before it, so it counts the steps backwards and not every
// record away from its sorted place. For the names B, C, A in one department the count is 1, and
// the text names record 3 after record 2. A list of none or one never enters the loop and gives no
// warning.
std::string outOfOrderWarning(const std::vector<EmployeeRecord>& employees,
                              const std::string& path) {
  std::size_t count = 0, first = 0;
  for (std::size_t i = 1; i < employees.size(); ++i) {
    // Equal neighbours count as in order.
    if (compareEmployeeOrder(employees[i - 1], employees[i]) <= 0) continue;
    // Keeps the index of the earliest step backwards. It is at least 1, so employees[first - 1] in
    // the message exists.
    if (count++ == 0) first = i;
  }
  if (count == 0) return "";
  return path + ": " + std::to_string(count) + (count == 1 ? " record is" : " records are") +
         " out of department and name order, the first record " + std::to_string(first + 1) + " (" +
         employeeWho(employees[first]) + ") after record " + std::to_string(first) + " (" +
         employeeWho(employees[first - 1]) + "); exported in the file's order";
}

Table employeesTable(const std::vector<EmployeeRecord>& employees) {
  Table table{{"department", "name", "payroll_number", "base_rate", "employment", "last_changed"},
              {}};
  // whoCells fills the first three columns; the pushes after it must follow the rest of the column
  // list.
  for (const EmployeeRecord& e : employees) {
    std::vector<Cell> row = whoCells(e);
    row.push_back(moneyCell(e.baseRate));
    row.push_back(textCell(employmentText(e.employment)));
    row.push_back(textCell(fieldUtf8(e.lastChanged)));
    table.rows.push_back(std::move(row));
  }
  return table;
}

// The figures are the week's (store/week.h), as the weekly report prints them.
Table hoursTable(const std::vector<EmployeeRecord>& employees, bool withTotals,
                 const std::optional<CalendarDate>& sunday) {
  Table table{{"department", "name", "payroll_number", "base_rate", "regular", "overtime", "sick",
               "vacation", "other", "paid_hours", "wages"},
              {}};
  // Goes in front because every row built with totals starts with its kind.
  if (withTotals) table.columns.insert(table.columns.begin(), "row");

  // The runs are ranges of indexes into employees, and week.employees is read with the same index,
  // so the list must keep its order between this call and the loop.
  const WeekFigures week = computeWeek(recordPointers(employees));
  for (const RunWeek& run : week.runs) {
    for (std::size_t i = run.run.first; i < run.run.first + run.run.count; ++i) {
      const EmployeeRecord& e = employees[i];
      std::vector<Cell> row;
      if (withTotals) row.push_back(textCell("employee"));
      for (Cell& cell : whoCells(e)) row.push_back(std::move(cell));
      row.push_back(moneyCell(e.baseRate));
      appendHourCells(row, e.regularHours, e.overtimeHours, e.sickHours, e.vacationHours,
                      e.otherHours);
      row.push_back(hoursCell(week.employees[i].paidHours));
      row.push_back(moneyCell(week.employees[i].wages));
      table.rows.push_back(std::move(row));
    }
    if (withTotals)
      table.rows.push_back(
          totalsRow("department", textCell(fieldUtf8(run.run.name.text)), run.totals));
  }
  // Pushed for an empty list too, so a table with totals always ends in the store's row.
  if (withTotals) table.rows.push_back(totalsRow("store", absentCell(), week.store));
  addPeriod(table, sunday);
  return table;
}

Table scheduleTable(const std::vector<EmployeeRecord>& employees,
                    const std::optional<CalendarDate>& sunday) {
  Table table{{"department", "name", "payroll_number", "day", "start", "end", "hours"}, {}};
  // Index 4 is the place just after day, where each row below pushes its date. Both depend on the
  // same optional, so columns and cells stay in step.
  if (sunday) table.columns.insert(table.columns.begin() + 4, "date");
  for (const EmployeeRecord& e : employees) {
    for (int day = 0; day < 7; ++day) {
      const ShiftTime& s = e.schedule[day];
      // A day without a shift gives no row, so an employee with no shifts at all does not appear
      // in the table.
      if (!hasShift(s)) continue;
      std::vector<Cell> row = whoCells(e);
      row.push_back(textCell(kDayNames[day]));
      // Day 0 is the Sunday itself; day 3 is 3 * 1440 = 4320 minutes later, the Wednesday.
      if (sunday) row.push_back(textCell(isoDateText(minutesAfter(*sunday, day * 24L * 60).date)));
      row.push_back(textCell(clockText(s.startHour, s.startMinute)));
      row.push_back(textCell(clockText(s.endHour, s.endMinute)));
      row.push_back(hoursCell(storedShiftLength(s)));
      table.rows.push_back(std::move(row));
    }
  }
  addPeriod(table, sunday);
  return table;
}

Table departmentsTable(const std::vector<DepartmentRecord>& departments) {
  Table table{{"name"}, {}};
  for (const char* day : kDayNames) {
    std::string column = day;
    // Lowers the first letter only, so "Sunday" becomes "sunday". The sum holds only for a name
    // that begins with a capital from A to Z.
    column[0] = static_cast<char>(column[0] - 'A' + 'a');
    table.columns.push_back(column);
  }
  table.columns.push_back("week");
  table.columns.push_back("payroll");
  for (const DepartmentRecord& d : departments) {
    std::vector<Cell> row{textCell(fieldUtf8(d.name))};
    // There must be one value for each name in kDayNames, or week and payroll would land under the
    // wrong columns.
    for (const float hours : d.dayHours) row.push_back(hoursCell(hours));
    row.push_back(hoursCell(departmentWeekHours(d)));
    row.push_back(moneyCell(d.payroll));
    table.rows.push_back(std::move(row));
  }
  return table;
}
