// The fixture of the payrota-tool tests: a scratch store made current, with
// records written through the store's own lists and saveRecords, and the
// tool run in-process on a command line, its two streams caught.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "store/record_files.h"
#include "tests/shell/shell_helpers.h"
#include "tool/tool_command_line.h"

struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

class ToolTest : public ShellTest {
 protected:
  // Runs payrota-tool with the arguments (the program name is added).
  static ToolRun tool(const std::vector<std::string>& arguments) {
    std::vector<std::string> words{"payrota-tool"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<const char*> argv;
    for (const std::string& word : words) argv.push_back(word.c_str());
    argv.push_back(nullptr);
    std::ostringstream out, err;
    const int status = runTool(static_cast<int>(words.size()), argv.data(), out, err);
    return ToolRun{status, out.str(), err.str()};
  }

  static void save() { ASSERT_TRUE(saveRecords()); }
};

// The records of a CSV text (RFC 4180: quoted fields may hold commas,
// doubled quotes and line ends), each a list of fields.
inline std::vector<std::vector<std::string>> parseCsv(const std::string& csv) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < csv.size(); ++i) {
    const char c = csv[i];
    if (quoted) {
      if (c != '"') {
        field += c;
      } else if (i + 1 < csv.size() && csv[i + 1] == '"') {
        field += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.push_back(field);
      field.clear();
    } else if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') {
      fields.push_back(field);
      records.push_back(fields);
      fields.clear();
      field.clear();
      ++i;
    } else {
      field += c;
    }
  }
  return records;
}
