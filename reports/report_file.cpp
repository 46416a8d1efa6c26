#include "reports/report_file.h"

#include <cstdarg>

void reportPrint(ReportFile& file, const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  if (std::vfprintf(file.stream, format, arguments) < 0) file.failed = true;
  va_end(arguments);
}

void closeReportFile(ReportFile& file) {
  if (std::fflush(file.stream) != 0 || std::ferror(file.stream)) file.failed = true;
  if (std::fclose(file.stream) != 0) file.failed = true;
  file.stream = nullptr;
}
