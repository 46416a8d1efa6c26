// What a PDF holds, read back with poppler-utils' pdfinfo and pdftotext the
// way a person's viewer would see it: the number of pages, the page size,
// the title, whether it is tagged, and the text of its pages laid out as
// printed. A tool that cannot run, or fails, throws std::runtime_error.
#pragma once

#include <string>
#include <vector>

struct PdfFacts {
  int pages = 0;
  double width = 0;  // of the first page, in points
  double height = 0;
  std::string title;
  bool tagged = false;
};

PdfFacts pdfFacts(const std::string& path);
// pdftotext -layout of pages first..last (0: from the first, to the last).
std::string pdfText(const std::string& path, int first = 0, int last = 0);

// Runs program with the arguments (no shell) and gives what it wrote to
// standard output; throws unless it exits 0.
std::string programOutput(const std::vector<std::string>& arguments);
