// Reading a ledger back in the tests: the rows of one query as texts, a
// NULL as "NULL".
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ledger/database.h"

using LedgerRows = std::vector<std::vector<std::string>>;

// Runs sql on the ledger at url (which must exist), each row to onRow.
inline void eachLedgerRow(const std::string& url, const std::string& sql,
                          const std::vector<SqlValue>& values, const RowHandler& onRow) {
  OpenOptions options;
  options.create = false;
  std::string why;
  const std::unique_ptr<Database> db = openDatabase(url, options, why);
  if (!db)
    ADD_FAILURE() << why;
  else if (!db->run(sql, values, why, onRow))
    ADD_FAILURE() << sql << ": " << why;
}

// The rows of sql as texts.
inline LedgerRows ledgerRows(const std::string& url, const std::string& sql,
                             const std::vector<SqlValue>& values = {}) {
  LedgerRows rows;
  eachLedgerRow(url, sql, values, [&](const SqlRow& row) {
    std::vector<std::string> texts;
    for (int i = 0; i < row.columns(); ++i) texts.push_back(row.isNull(i) ? "NULL" : row.text(i));
    rows.push_back(texts);
  });
  return rows;
}

// The one value of a query that gives one row of one column.
inline std::string ledgerValue(const std::string& url, const std::string& sql,
                               const std::vector<SqlValue>& values = {}) {
  const LedgerRows rows = ledgerRows(url, sql, values);
  if (rows.size() != 1 || rows[0].size() != 1) {
    ADD_FAILURE() << sql << " gave " << rows.size() << " rows";
    return "";
  }
  return rows[0][0];
}
