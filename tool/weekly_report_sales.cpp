#include "tool/weekly_report_sales.h"

#include <cerrno>
#include <sstream>
#include <string_view>

#include "store/store_reader.h"
#include "tool/money_cents.h"
#include "tool/record_text.h"
#include "tool/table.h"

namespace {

constexpr const char* kReport = "weekly.rpt";

struct ReportRun {
  std::string name;  // as written: code page 437
  std::string sales;
};

// What a weekly report holds that the ledger compares and takes.
struct ReportLines {
  std::vector<ReportRun> runs;
  std::vector<std::string> wages;
};

bool startsWith(const std::string& line, const std::string& prefix) {
  return line.compare(0, prefix.size(), prefix) == 0;
}

// An employee's first line is the name cut or padded to 32 characters,
// then "  $" and the rate and hours: a name that starts as a department or
// wages line does ("Department: Deli", "Pay Roll #7 Wages: $5") makes a
// line longer than a department line can be, and leaves blanks after its
// "Wages: $".
constexpr std::size_t kLongestDepartmentLine =
    std::string_view("Department: ").size() + sizeof(EmployeeRecord::department);

bool isDepartmentLine(const std::string& line) {
  return startsWith(line, "Department: ") && line.size() <= kLongestDepartmentLine;
}

// The amount of a wages line, or npos when line is none.
std::size_t wagesAt(const std::string& line) {
  if (!startsWith(line, "Pay Roll #")) return std::string::npos;
  const std::size_t wages = line.rfind("Wages: $");
  if (wages == std::string::npos || line.find(' ', wages + 8) != std::string::npos)
    return std::string::npos;
  return wages + 8;
}

ReportLines readLines(const std::string& text) {
  static const std::string kSales = std::string(23, ' ') + "Sales     : $";
  ReportLines report;
  std::istringstream lines(text);
  std::string line;
  bool totals = false;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (isDepartmentLine(line)) {
      report.runs.push_back({line.substr(12), ""});
    } else if (const std::size_t wages = wagesAt(line); wages != std::string::npos) {
      report.wages.push_back(line.substr(wages));
    } else if (startsWith(line, "Departmental Totals:")) {
      totals = true;
      continue;
    } else if (totals && startsWith(line, kSales) && !report.runs.empty()) {
      report.runs.back().sales = line.substr(kSales.size());
    }
    totals = false;
  }
  return report;
}

std::string who(const EmployeeRecord& e) {
  return fieldUtf8(e.name) + " (pay roll " + fieldUtf8(e.payrollNumber) + ")";
}

std::string employeeCount(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " employee" : " employees");
}

bool sameWages(const ReportLines& report, const std::vector<EmployeeRecord>& employees,
               const WeekFigures& figures, std::string& why) {
  for (std::size_t i = 0; i < employees.size(); ++i) {
    const std::string now = moneyText(figures.employees[i].wages);
    if (i >= report.wages.size()) {
      why = who(employees[i]) + " is not in it";
      return false;
    }
    if (report.wages[i] != now) {
      why = "the wages of " + who(employees[i]) + " are $" + report.wages[i] + " there and $" +
            now + " now";
      return false;
    }
  }
  if (report.wages.size() == employees.size()) return true;
  why = "it lists " + employeeCount(report.wages.size()) + ", the store " +
        employeeCount(employees.size());
  return false;
}

std::string blockCount(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " block" : " blocks");
}

bool sameRuns(const ReportLines& report, const WeekFigures& figures, std::string& why) {
  if (report.runs.size() != figures.runs.size()) {
    why = "its departments are not the store's (" + blockCount(report.runs.size()) + " there, " +
          blockCount(figures.runs.size()) + " now)";
    return false;
  }
  for (std::size_t i = 0; i < report.runs.size(); ++i) {
    const std::string& there = report.runs[i].name;
    const std::string now = figures.runs[i].run.name.text;
    if (there != now) {
      why = "its department " + fieldUtf8(there.data(), there.size()) + " is " +
            fieldUtf8(now.data(), now.size()) + " now";
      return false;
    }
  }
  return true;
}

// The most bytes a report of that many employees can hold, with room to
// spare: an employee's three lines and a department's block are below 1024
// bytes each even with every figure at the largest a float holds, so a
// larger file (a damaged or foreign one) is not read whole.
std::size_t largestReport(std::size_t employees) { return (employees + 4) * 2048; }

}  // namespace

bool reportSales(const std::string& text, const std::vector<EmployeeRecord>& employees,
                 const WeekFigures& figures, std::vector<NamedSales>& sales, std::string& why) {
  const ReportLines report = readLines(text);
  if (!sameWages(report, employees, figures, why) || !sameRuns(report, figures, why)) return false;
  std::vector<NamedSales> found;
  for (const ReportRun& run : report.runs) {
    NamedSales entry{fieldUtf8(run.name.data(), run.name.size()), 0};
    if (!parseCents(run.sales, entry.cents)) {
      why = "the sales of its department " + entry.department + " cannot be read";
      return false;
    }
    found.push_back(entry);
  }
  sales = std::move(found);
  return true;
}

bool weeklyReportSales(const std::string& store, const std::vector<EmployeeRecord>& employees,
                       const WeekFigures& figures, std::vector<NamedSales>& sales,
                       std::string& why) {
  StoreFile file;
  if (!readStoreFile(store, kReport, file, why, LinkRule::kRefuse,
                     largestReport(employees.size()))) {
    if (errno == EFBIG)
      why = file.path + " is not the report of these hours: it is larger than a report of " +
            employeeCount(employees.size()) + " can be";
    return false;
  }
  if (!file.found) {
    why = "there is no " + file.path;
    return false;
  }
  const std::string text(file.bytes.begin(), file.bytes.end());
  if (reportSales(text, employees, figures, sales, why)) return true;
  why = file.path + " is not the report of these hours: " + why;
  return false;
}
