#include "tool/exports.h"

#include <cstring>

#include "store/compare_no_case.h"
#include "store/payroll.h"
#include "store/text_field.h"
#include "tool/record_text.h"
#include "tool/shift_rules.h"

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

constexpr std::size_t kDepartmentSize = sizeof(EmployeeRecord::department);

// The sums of the five hour fields, each kept as a 32-bit running total.
struct HourSums {
  float regular = 0, overtime = 0, sick = 0, vacation = 0, other = 0;
};

void addHours(HourSums& sums, const EmployeeRecord& e) {
  sums.regular = addStored(sums.regular, e.regularHours);
  sums.overtime = addStored(sums.overtime, e.overtimeHours);
  sums.sick = addStored(sums.sick, e.sickHours);
  sums.vacation = addStored(sums.vacation, e.vacationHours);
  sums.other = addStored(sums.other, e.otherHours);
}

void appendHourCells(std::vector<Cell>& row, float regular, float overtime, float sick,
                     float vacation, float other) {
  for (const float hours : {regular, overtime, sick, vacation, other})
    row.push_back(hoursCell(hours));
}

// A totals row: what it closes, the department's name (none for the
// store), the hour sums, paid hours and pay roll.
std::vector<Cell> totalsRow(const char* kind, Cell department, const HourSums& sums,
                            float paidHours, float payroll) {
  std::vector<Cell> row{textCell(kind), std::move(department), absentCell(), absentCell(),
                        absentCell()};
  appendHourCells(row, sums.regular, sums.overtime, sums.sick, sums.vacation, sums.other);
  row.push_back(hoursCell(paidHours));
  row.push_back(moneyCell(payroll));
  return row;
}

// The department of a run's first record, bounded by its field.
struct RunName {
  char text[kDepartmentSize + 1] = {};
};

void beginRun(RunName& run, const EmployeeRecord& first) {
  const std::size_t length = fieldLength(first.department);
  std::memcpy(run.text, first.department, length);
  run.text[length] = 0;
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

// Rows are added up run by run as the weekly report adds them.
Table hoursTable(const std::vector<EmployeeRecord>& employees, bool withTotals) {
  Table table{{"department", "name", "payroll_number", "base_rate", "regular", "overtime", "sick",
               "vacation", "other", "paid_hours", "wages"},
              {}};
  if (withTotals) table.columns.insert(table.columns.begin(), "row");

  WeeklyTotals totals;
  HourSums department, store;
  RunName run;
  auto closeRun = [&] {
    endDepartment(totals);
    if (withTotals)
      table.rows.push_back(totalsRow("department", textCell(fieldUtf8(run.text)), department,
                                     totals.departmentHours, totals.departmentPayroll));
  };

  for (std::size_t i = 0; i < employees.size(); ++i) {
    const EmployeeRecord& e = employees[i];
    if (i == 0 || compareNoCase(run.text, e.department, kDepartmentSize) != 0) {
      if (i > 0) closeRun();
      beginRun(run, e);
      startDepartment(totals, 0);
      department = HourSums{};
    }
    const float wages = addEmployeeWages(totals, e);
    addHours(department, e);
    addHours(store, e);

    std::vector<Cell> row;
    if (withTotals) row.push_back(textCell("employee"));
    for (Cell& cell : whoCells(e)) row.push_back(std::move(cell));
    row.push_back(moneyCell(e.baseRate));
    appendHourCells(row, e.regularHours, e.overtimeHours, e.sickHours, e.vacationHours,
                    e.otherHours);
    row.push_back(hoursCell(static_cast<double>(e.regularHours) + e.overtimeHours));
    row.push_back(moneyCell(wages));
    table.rows.push_back(std::move(row));
  }
  if (!employees.empty()) closeRun();
  if (withTotals)
    table.rows.push_back(
        totalsRow("store", absentCell(), store, totals.storeHours, totals.storePayroll));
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
