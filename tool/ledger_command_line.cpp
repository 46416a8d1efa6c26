/*
 * Sets up the ledger command with record and forget below it, and after parsing runs the one that
 * was chosen. The options are bound to fields of the LedgerCommandLine, so both functions must get
 * the same object, with the parse between them.
 */
#include "tool/ledger_command_line.h"

#include "tool/store_name.h"

namespace {

// Record and forget share this one field, which works because the ledger command takes exactly one
// subcommand.
void addWeekStarting(CLI::App& command, LedgerCommandLine& line) {
  command.add_option("--week-starting", line.options.weekStarting, "The Sunday the week starts on")
      ->required()
      ->type_name("YYYY-MM-DD");
}

}  // namespace

void addLedgerCommands(CLI::App& app, LedgerCommandLine& line) {
  line.ledger = app.add_subcommand("ledger", "The ledger of recorded weeks (SQLite or PostgreSQL)");
  line.ledger->require_subcommand(1);
  line.ledger
      ->add_option("--database", line.options.database,
                   "sqlite:PATH or postgresql://... (see payrota-tool(1))")
      ->type_name("URL");

  line.record = line.ledger->add_subcommand("record", "Record the store's current week");
  addWeekStarting(*line.record, line);
  line.record
      ->add_option("--sales", line.options.sales,
                   "Sales by department, e.g. Deli=1250.50,Bakery=980")
      ->type_name("LIST");

  line.forget = line.ledger->add_subcommand("forget", "Remove one recorded week");
  addWeekStarting(*line.forget, line);
  line.forget
      ->add_option("--store", line.store, "The store's name in the ledger (default: this store's)")
      ->type_name("NAME");
}

int runLedgerCommand(LedgerCommandLine& line, const std::string& store,
                     const std::string& storeName, ToolStreams streams) {
  LedgerOptions& options = line.options;
  options.storeName = storeNameOf(store, storeName);
  if (line.record->parsed()) {
    // Counts the option instead of testing its text, so its presence decides, whatever its value.
    options.salesGiven = line.record->count("--sales") > 0;
    return runLedgerRecord(store, options, streams);
  }
  if (line.forget->parsed()) {
    // The command's own --store wins over the name taken from --store-name or the directory.
    if (line.forget->count("--store")) options.storeName = line.store;
    return runLedgerForget(store, options, streams);
  }
  return -1;
}
