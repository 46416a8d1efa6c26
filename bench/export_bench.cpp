// payrota-tool's hours export as CSV against the least it needs: the same
// lines formatted with snprintf from the loaded records into one buffer,
// written to the same kind of file (a temporary fsynced and renamed over
// the old one, the directory synced), as the tool's --output does.
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#include "base/atomic_file.h"
#include "bench/bench_failure.h"
#include "bench/bench_groups.h"
#include "bench/bench_table.h"
#include "bench/measure.h"
#include "bench/read_back.h"
#include "store/lists.h"
#include "store/payroll.h"
#include "store/text_field.h"
#include "tool/tool_command_line.h"

namespace {

constexpr const char* kExportFile = "hours.csv";

double runExport(const BenchStore& store) {
  const char* argv[] = {"payrota-tool", "-C",       store.directory.path().c_str(),
                        "export",       "hours",    "--format",
                        "csv",          "--output", kExportFile};
  std::ostringstream out, err;
  const double start = nowSeconds();
  const int status = runTool(9, argv, out, err);
  const double seconds = nowSeconds() - start;
  if (status != 0) benchFailed("payrota-tool export failed: " + err.str());
  return seconds;
}

// A text field as a CSV field: quoted when it holds a comma, a quote or
// blanks at its edges (the bench store's texts hold nothing else).
void appendText(std::string& line, const char* field, std::size_t size) {
  const std::size_t length = fieldLength(field, size);
  const bool quoted = std::memchr(field, ',', length) || std::memchr(field, '"', length) ||
                      (length > 0 && (field[0] == ' ' || field[length - 1] == ' '));
  if (quoted) line += '"';
  for (std::size_t i = 0; i < length; ++i) {
    if (field[i] == '"') line += '"';
    line += field[i];
  }
  if (quoted) line += '"';
  line += ',';
}

double runLimit() {
  const double start = nowSeconds();
  std::string text =
      "department,name,payroll_number,base_rate,regular,overtime,sick,vacation,other,"
      "paid_hours,wages\r\n";
  rewindEmployees();
  for (const EmployeeRecord* e = currentEmployee; e; e = e->next) {
    appendText(text, e->department, sizeof e->department);
    appendText(text, e->name, sizeof e->name);
    appendText(text, e->payrollNumber, sizeof e->payrollNumber);
    char numbers[256];
    std::snprintf(numbers, sizeof numbers, "%.2f,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f\r\n",
                  static_cast<double>(e->baseRate), static_cast<double>(e->regularHours),
                  static_cast<double>(e->overtimeHours), static_cast<double>(e->sickHours),
                  static_cast<double>(e->vacationHours), static_cast<double>(e->otherHours),
                  static_cast<double>(e->regularHours) + e->overtimeHours,
                  static_cast<double>(employeeWages(*e)));
    text += numbers;
  }
  if (!replaceFileAtomically(kExportFile, reinterpret_cast<const unsigned char*>(text.data()),
                             text.size()))
    benchFailed("the export limit cannot write its file");
  return nowSeconds() - start;
}

}  // namespace

void benchExport(const BenchStore& store) {
  loadBenchStore(store);
  runExport(store);
  const std::string exported = fileText(kExportFile);
  runLimit();
  if (fileText(kExportFile) != exported)
    benchFailed("the limit of the hours export does not write the export's bytes");
  const PairedMedians m = alternate(
      11, [&] { return runExport(store); }, [&] { return runLimit(); });
  addBenchRow({"payrota-tool export hours (CSV)", store.employees, Unit::kSeconds, m.project,
               m.limit, 2.0, m.runs,
               "the same bytes formatted with snprintf from records already in memory into one "
               "buffer, written to a temporary that is synced and renamed over the file"});
  std::remove(kExportFile);
  resetRecordStore();
}
