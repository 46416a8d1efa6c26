// A report's text file, written as a whole or not at all: the lines go
// through base's AtomicFile to the temporary "<name>.tmp" beside the
// report, and finishReportFile renames it over the old report once the
// last line is written and flushed. A report that is cut short (a failed
// write, an exception unwinding through it, a break) leaves the previous
// report whole and no temporary behind. A new report is owner-only (0600),
// a replaced one keeps its mode, a link in its place is replaced, and a
// directory, FIFO or device of that name does not open.
//
// The first failure sets `failed`; later writes do nothing.
#pragma once

#include "base/atomic_file.h"

struct ReportFile {
  explicit ReportFile(const char* name) : out(name), failed(!out.isOpen()) {}

  AtomicFile out;
  bool failed;
};

// Formats like fprintf into the file; a failed write sets file.failed.
void reportPrint(ReportFile& file, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Puts the report in place; a failure now or earlier sets file.failed (the
// old report then stays, unless only the directory sync failed).
void finishReportFile(ReportFile& file);
