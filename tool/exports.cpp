#include "tool/exports.h"

#include "store/payroll.h"
#include "store/shift_rules.h"
#include "store/text_field.h"
#include "store/week.h"
#include "tool/record_text.h"

namespace {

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

void appendHourCells(std::vector<Cell>& row, float regular, float overtime, float sick,
                     float vacation, float other) {
  for (const float hours : {regular, overtime, sick, vacation, other})
    row.push_back(hoursCell(hours));
}

// A totals row: what it closes, the department's name (none for the
// store), the hour sums, paid hours and pay roll.
std::vector<Cell> totalsRow(const char* kind, Cell department, const WeekTotals& totals) {
  std::vector<Cell> row{textCell(kind), std::move(department), absentCell(), absentCell(),
                        absentCell()};
  const HourSums& sums = totals.hours;
  appendHourCells(row, sums.regular, sums.overtime, sums.sick, sums.vacation, sums.other);
  row.push_back(hoursCell(totals.paidHours));
  row.push_back(moneyCell(totals.payroll));
  return row;
}

}  // namespace

Table employeesTable(const std::vector<EmployeeRecord>& employees) {
  Table table{{"department", "name", "payroll_number", "base_rate", "employment", "last_changed"},
              {}};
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
Table hoursTable(const std::vector<EmployeeRecord>& employees, bool withTotals) {
  Table table{{"department", "name", "payroll_number", "base_rate", "regular", "overtime", "sick",
               "vacation", "other", "paid_hours", "wages"},
              {}};
  if (withTotals) table.columns.insert(table.columns.begin(), "row");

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
  if (withTotals) table.rows.push_back(totalsRow("store", absentCell(), week.store));
  return table;
}

Table scheduleTable(const std::vector<EmployeeRecord>& employees) {
  Table table{{"department", "name", "payroll_number", "day", "start", "end", "hours"}, {}};
  for (const EmployeeRecord& e : employees) {
    for (int day = 0; day < 7; ++day) {
      const ShiftTime& s = e.schedule[day];
      if (!hasShift(s)) continue;
      std::vector<Cell> row = whoCells(e);
      row.push_back(textCell(kDayNames[day]));
      row.push_back(textCell(clockText(s.startHour, s.startMinute)));
      row.push_back(textCell(clockText(s.endHour, s.endMinute)));
      row.push_back(hoursCell(storedShiftLength(s)));
      table.rows.push_back(std::move(row));
    }
  }
  return table;
}

Table departmentsTable(const std::vector<DepartmentRecord>& departments) {
  Table table{{"name"}, {}};
  for (const char* day : kDayNames) {
    std::string column = day;
    column[0] = static_cast<char>(column[0] - 'A' + 'a');
    table.columns.push_back(column);
  }
  table.columns.push_back("week");
  table.columns.push_back("payroll");
  for (const DepartmentRecord& d : departments) {
    std::vector<Cell> row{textCell(fieldUtf8(d.name))};
    for (const float hours : d.dayHours) row.push_back(hoursCell(hours));
    row.push_back(hoursCell(departmentWeekHours(d)));
    row.push_back(moneyCell(d.payroll));
    table.rows.push_back(std::move(row));
  }
  return table;
}
