// The command line: help on the tool and on every command, the version,
// and usage errors as one line with status 2 that touch nothing.
#include <gtest/gtest.h>

#include <regex>

#include "tests/tool/tool_fixture.h"

namespace {

class ToolCommandLineTest : public ToolTest {};

TEST_F(ToolCommandLineTest, HelpOnTheToolAndEveryCommand) {
  const struct {
    std::vector<std::string> words;
    const char* usage;
  } cases[] = {
      {{"--help"}, "Usage: payrota-tool [OPTIONS] SUBCOMMAND"},
      {{"export", "--help"}, "Usage: payrota-tool export [OPTIONS] SUBCOMMAND"},
      {{"export", "employees", "--help"}, "Usage: payrota-tool export employees [OPTIONS]"},
      {{"export", "hours", "-h"}, "Usage: payrota-tool export hours [OPTIONS]"},
      {{"export", "schedule", "--help"}, "Usage: payrota-tool export schedule [OPTIONS]"},
      {{"export", "departments", "--help"}, "Usage: payrota-tool export departments [OPTIONS]"},
      {{"calendar", "--help"}, "Usage: payrota-tool calendar [OPTIONS]"},
      {{"archive", "--help"}, "Usage: payrota-tool archive [OPTIONS] [DIR]"},
      {{"-C", "/nowhere", "export", "--help"}, "Usage: payrota-tool export [OPTIONS]"},
      {{"-C", "/nowhere", "check", "--help"}, "Usage: payrota-tool check [OPTIONS]"},
  };
  for (const auto& c : cases) {
    const ToolRun run = tool(c.words);
    EXPECT_EQ(run.status, 0) << c.usage;
    EXPECT_NE(run.out.find(c.usage), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
  }
  EXPECT_NE(tool({"export", "hours", "--help"}).out.find("--totals"), std::string::npos);
  EXPECT_NE(tool({"calendar", "--help"}).out.find("--week-starting YYYY-MM-DD"),
            std::string::npos);
}

TEST_F(ToolCommandLineTest, Version) {
  const ToolRun run = tool({"--version"});
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(std::regex_match(run.out, std::regex("payrota-tool [0-9]+\\.[0-9]+\\.[0-9]+\n")))
      << run.out;
}

TEST_F(ToolCommandLineTest, UsageErrorsAreOneLineAndStatus2) {
  hire("Deli", "Anne", "1", 10);
  save();
  const std::vector<std::string> entries = directoryEntries();
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"report"},
      {"-x", "check"},
      {"-x", "export", "hours"},
      {"export"},
      {"export", "wages"},
      {"export", "hours", "--format", "xml"},
      {"export", "employees", "--totals"},
      {"export", "hours", "--output"},
      {"export", "hours", "extra"},
      {"archive", "one", "two"},
      {"check", "extra"},
      {"--store"},
  };
  for (const std::vector<std::string>& words : cases) {
    const ToolRun run = tool(words);
    const std::string line = testing::PrintToString(words);
    EXPECT_EQ(run.status, 2) << line;
    EXPECT_EQ(run.out, "") << line;
    EXPECT_TRUE(
        std::regex_match(run.err, std::regex("payrota-tool: [^\n]+; see payrota-tool --help\n")))
        << line << ": " << run.err;
  }
  EXPECT_EQ(directoryEntries(), entries);
}

}  // namespace
