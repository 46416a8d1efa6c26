// A report's text file with its write errors remembered: every write and
// the final flush and close are checked, and the first failure sets
// `failed`, so a report can tell at its end whether the file is whole.
#pragma once

#include <cstdio>

struct ReportFile {
  std::FILE* stream = nullptr;
  bool failed = false;
};

// Formats like fprintf into the file; a failed write sets file.failed.
void reportPrint(ReportFile& file, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Flushes and closes the stream (file.stream is null afterwards); a flush
// or close that fails, or an earlier stream error, sets file.failed.
void closeReportFile(ReportFile& file);
