/*
 * Formats report lines into memory first and writes them by length, with a sticky failure flag.
 */
#include "reports/report_file.h"

#include <cstdarg>
#include <cstdio>
#include <string>

void reportPrint(ReportFile& file, const char* format, ...) {
  if (file.failed) return;
  // Report lines are short; a longer one is formatted again at its length.
  char line[512];
  std::va_list arguments;
  va_start(arguments, format);
  // vsnprintf uses up its argument list, so a second pass needs its own copy.
  std::va_list again;
  va_copy(again, arguments);
  const int length = std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  bool written = length >= 0;
  // 511 characters still fit beside the terminator; at 512 the line was cut and is formatted
  // again.
  if (written && static_cast<std::size_t>(length) < sizeof line) {
    written = file.out.write(line, static_cast<std::size_t>(length));
  } else if (written) {
    std::string longLine(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(longLine.data(), longLine.size(), format, again);
    written = file.out.write(longLine.data(), static_cast<std::size_t>(length));
  }
  va_end(again);
  if (!written) file.failed = true;
}

void finishReportFile(ReportFile& file) {
  if (!file.out.commit()) file.failed = true;
}
