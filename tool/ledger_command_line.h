// The ledger's part of payrota-tool's command line:
//   payrota-tool [-C DIR] [--store-name NAME] ledger [--database URL] COMMAND
// with record (--week-starting DATE [--sales DEPT=AMOUNT,...]) and forget
// (--week-starting DATE [--store NAME]). Other ledger commands are added
// to `ledger` from their own files.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "tool/commands.h"
#include "tool/ledger_commands.h"

struct LedgerCommandLine {
  CLI::App* ledger = nullptr;
  CLI::App* record = nullptr;
  CLI::App* forget = nullptr;
  LedgerOptions options;
  std::string store;  // forget --store
};

// Adds the ledger command to app; the parsed values go into line, which
// must outlive the parsing.
void addLedgerCommands(CLI::App& app, LedgerCommandLine& line);

// After parsing, when line.ledger was chosen: runs its record or forget
// command on the store in directory store, named storeName (the global
// --store-name, empty for the directory's own name). -1 when the chosen
// ledger command is neither.
int runLedgerCommand(LedgerCommandLine& line, const std::string& store,
                     const std::string& storeName, ToolStreams streams);
