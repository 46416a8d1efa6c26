// The command line: help on the tool and on every command, the version,
// and usage errors as one line with status 2 that touch nothing.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "tests/tool/tool_fixture.h"

namespace {

// Adds nothing to ToolTest, so each test here runs with that fixture's tool(), addRecord(), save()
// and directoryEntries().
class ToolCommandLineTest : public ToolTest {};

// Help has to succeed with status 0 and an empty err even where -C names /nowhere, so answering it
// must not depend on opening the store directory given there.
TEST_F(ToolCommandLineTest, HelpOnTheToolAndEveryCommand) {
  const struct {
    // The arguments as typed after the program's name; global options such as -C stand before the
    // command.
    std::vector<std::string> words;
    // Looked for anywhere in the output, so a description may precede the usage line and text may
    // follow it. A string that ends in [OPTIONS] also matches a line that goes on with SUBCOMMAND.
    const char* usage;
  } cases[] = {
      {{"--help"}, "Usage: payrota-tool [OPTIONS] SUBCOMMAND"},
      {{"export", "--help"}, "Usage: payrota-tool export [OPTIONS] SUBCOMMAND"},
      {{"export", "employees", "--help"}, "Usage: payrota-tool export employees [OPTIONS]"},
      {{"export", "hours", "-h"}, "Usage: payrota-tool export hours [OPTIONS]"},
      {{"export", "schedule", "--help"}, "Usage: payrota-tool export schedule [OPTIONS]"},
      {{"export", "departments", "--help"}, "Usage: payrota-tool export departments [OPTIONS]"},
      {{"calendar", "--help"}, "Usage: payrota-tool calendar [OPTIONS]"},
      {{"rota", "--help"}, "Usage: payrota-tool rota [OPTIONS]"},
      {{"archive", "--help"}, "Usage: payrota-tool archive [OPTIONS] [DIR]"},
      {{"-C", "/nowhere", "export", "--help"}, "Usage: payrota-tool export [OPTIONS]"},
      {{"-C", "/nowhere", "check", "--help"}, "Usage: payrota-tool check [OPTIONS]"},
      {{"ledger", "--help"}, "Usage: payrota-tool ledger [OPTIONS] SUBCOMMAND"},
      {{"ledger", "record", "--help"}, "Usage: payrota-tool ledger record [OPTIONS]"},
  };
  for (const auto& c : cases) {
    const ToolRun run = tool(c.words);
    EXPECT_EQ(run.status, 0) << c.usage;
    EXPECT_NE(run.out.find(c.usage), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
  }
  // These look for single options within a help text; their position and the wording around them
  // stay free to change.
  EXPECT_NE(tool({"export", "hours", "--help"}).out.find("--totals"), std::string::npos);
  EXPECT_NE(tool({"calendar", "--help"}).out.find("--week-starting YYYY-MM-DD"), std::string::npos);
  // The rota's default file follows the format.
  EXPECT_NE(tool({"rota", "--help"}).out.find("rota.svg or rota.png by --format"),
            std::string::npos);
}

TEST_F(ToolCommandLineTest, Version) {
  const ToolRun run = tool({"--version"});
  EXPECT_EQ(run.status, 0);
  // regex_match has to cover the whole output, so a second line, a suffix after the third number
  // or a missing newline fails.
  EXPECT_TRUE(std::regex_match(run.out, std::regex("payrota-tool [0-9]+\\.[0-9]+\\.[0-9]+\n")))
      << run.out;
}

// Each usage error names what is wrong: the first word no command takes,
// the command or kind that is missing, the option without its value.
TEST_F(ToolCommandLineTest, UsageErrorsNameTheProblemOnOneLineWithStatus2) {
  // A saved store gives a wrongly accepted command something to work on, and the listing taken
  // after save() is the state that every refused command must leave behind.
  addRecord("Deli", "Anne", "1", 10);
  save();
  const std::vector<std::string> entries = directoryEntries();
  // Both lists are part of the exact messages below, so a new command or export kind has to be
  // added here too.
  const std::string commands = " (export, calendar, rota, archive, check or ledger)";
  const std::string kinds = " (employees, hours, schedule or departments)";
  // Several cases fix which error wins when there are two: an unknown option is reported before
  // the bad format in "export hours --format xml --bogus", before the missing value in "--bogus
  // --store", and before the missing --week-starting in "calendar --bogus".
  const struct {
    std::vector<std::string> words;
    // The middle part of the message; the loop puts the tool's name before it and the pointer to
    // --help after it.
    std::string problem;
  } cases[] = {
      {{}, "a command is required" + commands},
      {{"--bogus"}, "unknown option \"--bogus\""},
      {{"-V"}, "unknown option \"-V\""},
      {{"--bogus=1", "check"}, "unknown option \"--bogus\""},
      {{"-x", "export", "hours"}, "unknown option \"-x\""},
      {{"report"}, "unknown command \"report\"" + commands},
      {{"export"}, "export needs a kind" + kinds},
      {{"export", "bogus"}, "unknown export kind \"bogus\"" + kinds},
      {{"export", "--bogus"}, "unknown option \"--bogus\""},
      {{"export", "hours", "--format", "xml"}, "unknown format \"xml\" (csv or json)"},
      {{"export", "hours", "--format", "xml", "--bogus"}, "unknown option \"--bogus\""},
      {{"export", "employees", "--totals"}, "unknown option \"--totals\""},
      {{"export", "hours", "--output"}, "option --output needs a value (FILE)"},
      {{"export", "hours", "extra"}, "unexpected argument \"extra\""},
      {{"archive", "one", "two"}, "unexpected argument \"two\""},
      {{"check", "extra"}, "unexpected argument \"extra\""},
      {{"check", "export"}, "unexpected argument \"export\""},
      {{"--store"}, "option --store needs a value (DIR)"},
      {{"--bogus", "--store"}, "unknown option \"--bogus\""},
      {{"-C", ".", "-C", ".", "check"}, "option --store is given more than once"},
      {{"calendar"}, "option --week-starting is required"},
      {{"calendar", "--bogus"}, "unknown option \"--bogus\""},
  };
  for (const auto& c : cases) {
    const ToolRun run = tool(c.words);
    // Prints the words as a list, which labels the case without any words as well.
    const std::string line = testing::PrintToString(c.words);
    EXPECT_EQ(run.status, 2) << line;
    EXPECT_EQ(run.out, "") << line;
    // Compared whole, so a second line fails. For {"export"} the text is "payrota-tool: export
    // needs a kind (employees, hours, schedule or departments); see payrota-tool --help".
    EXPECT_EQ(run.err, "payrota-tool: " + c.problem + "; see payrota-tool --help\n") << line;
  }
  // Checked once after all cases: a file created or removed by any of them changes the listing.
  EXPECT_EQ(directoryEntries(), entries);
}

TEST_F(ToolCommandLineTest, EveryHelpFitsEightyColumnsAndDashHIsTheSame) {
  // The empty list stands for the tool itself, whose help is asked for with --help alone.
  const std::vector<std::vector<std::string>> commands = {{},
                                                          {"export"},
                                                          {"export", "employees"},
                                                          {"export", "hours"},
                                                          {"export", "schedule"},
                                                          {"export", "departments"},
                                                          {"calendar"},
                                                          {"archive"},
                                                          {"check"},
                                                          {"ledger"},
                                                          {"ledger", "record"},
                                                          {"ledger", "forget"}};
  // Taken by copy because the loop appends to the words, while the table is const.
  for (std::vector<std::string> words : commands) {
    words.push_back("--help");
    const ToolRun help = tool(words);
    const std::string line = testing::PrintToString(words);
    // Stops here on failure, since measuring the rows of a failed run would say nothing about its
    // help.
    ASSERT_EQ(help.status, 0) << line;
    std::istringstream text(help.out);
    std::string row;
    while (std::getline(text, row)) EXPECT_LE(row.size(), 80u) << line << ": " << row;
    // Replaces the last word and keeps the rest, so the two runs differ in the spelling of the
    // option and nothing else.
    words.back() = "-h";
    const ToolRun shortHelp = tool(words);
    EXPECT_EQ(shortHelp.status, 0) << line;
    EXPECT_EQ(shortHelp.out, help.out) << line;
  }
}

}  // namespace
