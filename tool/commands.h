// The commands of payrota-tool, run on a parsed command line. Each reads
// the store in the directory `store` and never writes its data files. A
// command's text goes to out (or to the --output file), its warnings and
// errors to err as lines "payrota-tool: ...". The result is the exit
// status: 0 done, 1 the store could not be read, an output could not be
// written or check found damage, 2 a usage error.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "tool/week_calendar.h"

inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

struct ToolStreams {
  std::ostream& out;
  std::ostream& err;
};

enum class ExportKind { kEmployees, kHours, kSchedule, kDepartments };

struct ExportOptions {
  ExportKind kind = ExportKind::kEmployees;
  bool json = false;
  bool totals = false;  // hours only
  std::string output;   // empty: standard output
  // hours and schedule: YYYY-MM-DD, a Sunday; adds the period's columns.
  std::optional<std::string> weekStarting;
  bool byteOrderMark = false;  // CSV only
};

struct CalendarOptions {
  std::string weekStarting;  // YYYY-MM-DD, a Sunday
  CalendarFilter filter;
  std::string output;
  std::string storeName;  // empty: the store directory's own name
};

struct RotaOptions {
  std::string weekStarting;  // YYYY-MM-DD, a Sunday
  // Equal to the department by compareNoCase (in UTF-8): only its page(s).
  std::optional<std::string> department;
  std::string output;                 // empty: rota.pdf, rota.svg or rota.png
  std::optional<std::string> format;  // pdf, svg or png; else by output's extension
  std::string paper = "a4";           // a4 or letter
  std::string storeName;              // empty: the store directory's own name
};

int runExport(const std::string& store, const ExportOptions& options, ToolStreams streams);
int runCalendar(const std::string& store, const CalendarOptions& options, ToolStreams streams);
// target empty: the store's archive/<date>T<time> directory, "-2", "-3" ...
// added when that name is taken. A target naming a data file of the store
// (isStoreDataFile) is a usage error, even while that file is missing.
int runArchive(const std::string& store, const std::string& target, ToolStreams streams);
// The week's rota drawn for printing (tool/rota_pages.h) as a PDF, or SVG
// or PNG files a page. Prints "Wrote <files> (N pages)" on out. The
// output, and each page file's name, may not be a data file of the store.
int runRota(const std::string& store, const RotaOptions& options, ToolStreams streams);
int runCheck(const std::string& store, ToolStreams streams);
