// `payrota-tool ledger weeks` and `ledger report`: their options, added to
// the ledger command, and their run once the line is parsed. Both only
// read the ledger: a missing one is never made, and a missing or empty
// ledger reads as one with no weeks (status 0); a database that is no
// ledger, or one of a newer schema, is one line and status 1.
//
//   weeks  [--format text|csv|json] [--output FILE]
//   report [--from DATE] [--to DATE] [--by employee|department|week|store]
//          [--store NAME] [--format text|csv|json|pdf|svg|png] [--output FILE]
//
// report sums by employee unless --by says otherwise; DATE is YYYY-MM-DD,
// both ends inclusive on the week's Sunday. The text form is
// tool/ledger_report_text.h's, CSV and JSON tool/ledger_report_tables.h's;
// --output is replaced whole, as the exports' is. pdf, svg and png draw
// the report (tool/ledger_report_drawing.h); without --format, an --output
// name ending in one of them picks that drawing.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "tool/commands.h"

struct LedgerReportLine {
  CLI::App* weeks = nullptr;
  CLI::App* report = nullptr;
  std::string format = "text";
  std::string output;
  std::string from, to;
  std::string by = "employee";
  std::string store;  // empty: every store
};

void addLedgerReportCommands(CLI::App* ledger, LedgerReportLine& line);

// True when the line chose weeks or report: status is then its exit
// status. store is the store's directory, whose data files --output may
// not name; database the ledger's --database value (tool/ledger_database.h).
bool runLedgerReportCommand(const LedgerReportLine& line, const std::string& store,
                            const std::string& database, ToolStreams streams, int& status);
