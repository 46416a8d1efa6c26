/*
 * Builds the legend in two passes: the rows are first gathered into entries keyed by their
 * description, then each entry is joined into one text and wrapped into lines. Without rows the
 * result is empty, with no heading.
 */
#include "bench/limit_legend.h"

#include <algorithm>
#include <sstream>

namespace {

struct Entry {
  std::vector<std::string> operations;
  std::string limitDoes;
};

// text wrapped at spaces: the first line indented by two columns, the
// others by four. A word longer than a line stands on a line of its own.
void appendWrapped(const std::string& text, std::size_t width, std::vector<std::string>& lines) {
  std::istringstream words(text);
  std::string line = "  ", word;
  bool lineHasWord = false;
  while (words >> word) {
    // The 1 is the space before the word, so a line may be exactly width long, counted in bytes.
    // The lineHasWord test keeps an overlong word from leaving a line of mere indentation before
    // it.
    if (lineHasWord && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line = "    ";
      lineHasWord = false;
    }
    line += (lineHasWord ? " " : "") + word;
    lineHasWord = true;
  }
  lines.push_back(line);
}

}  // namespace

std::vector<std::string> limitLegend(const std::vector<BenchRow>& rows, std::size_t width) {
  std::vector<Entry> entries;
  for (const BenchRow& row : rows) {
    const std::string does = row.limitDoes.empty() ? "(not described)" : row.limitDoes;
    auto entry = std::find_if(entries.begin(), entries.end(),
                              [&](const Entry& e) { return e.limitDoes == does; });
    // Insertion may move the entries, so the iterator is taken anew from insert.
    if (entry == entries.end()) entry = entries.insert(entries.end(), Entry{{}, does});
    if (std::find(entry->operations.begin(), entry->operations.end(), row.operation) ==
        entry->operations.end())
      entry->operations.push_back(row.operation);
  }
  std::vector<std::string> lines;
  if (entries.empty()) return lines;
  lines.push_back("What each limit does:");
  for (const Entry& entry : entries) {
    std::string text;
    for (const std::string& operation : entry.operations)
      text += (text.empty() ? "" : " / ") + operation;
    appendWrapped(text + ": " + entry.limitDoes, width, lines);
  }
  return lines;
}
