// CSV and JSON of a table: quoting, line ends, two-decimal amounts, and
// the same figures in both forms.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "tool/csv.h"
#include "tool/json_table.h"
#include "tool/table.h"

namespace {

// A lone CR or LF is enough to force quotes, and so is a blank at either end or a leading tab; an
// inner blank, UTF-8 bytes and empty text stay bare.
TEST(CsvField, QuotesOnlyWhatNeedsIt) {
  const struct {
    const char* text;
    const char* field;
  } cases[] = {
      {"Baker, Anne", "\"Baker, Anne\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\rhere", "\"cr\rhere\""},
      {" lead", "\" lead\""},
      {"trail ", "\"trail \""},
      {"\ttab", "\"\ttab\""},
      {"in side", "in side"},
      {"Caf\xc3\xa9", "Caf\xc3\xa9"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(csvField(c.text), c.field) << c.text;
}

TEST(AmountText, TwoDecimalsAsPrintfRoundsThem) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {475, "475.00"},
      {7.25, "7.25"},
      {0.125, "0.12"},  // exactly half: rounds to even, as printf does
      {0.375, "0.38"},
      {static_cast<float>(7.3), "7.30"},
      {-16, "-16.00"},
      {1e9, "1000000000.00"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
  };
  // None of these values is small enough to count as residue, so both functions must give the same
  // text.
  for (const auto& c : cases) {
    EXPECT_EQ(moneyText(c.value), c.text) << c.value;
    EXPECT_EQ(hoursText(c.value), c.text) << c.value;
  }
}

// The residue of 32-bit sums prints as zero, by the reports' rule for
// each: below half a cent of money, below 0.001 of hours.
TEST(AmountText, ResidueOfSumsIsZeroAsInTheReports) {
  EXPECT_EQ(moneyText(-0.004), "0.00");
  // The limit itself is no longer residue, and the double nearest 0.005 lies slightly above it, so
  // it rounds to a whole cent.
  EXPECT_EQ(moneyText(-0.005), "-0.01");
  EXPECT_EQ(hoursText(-0.0009), "0.00");
  // Past the 0.001 limit for hours, so the value is not zeroed; it then rounds to zero and keeps
  // its minus.
  EXPECT_EQ(hoursText(-0.004), "-0.00");
}

// Holds an absent cell and a NaN, which CSV writes as an empty field and nan, while JSON has null
// for both.
Table sample() {
  Table table{{"name", "rate", "note"}, {}};
  table.rows.push_back({textCell("Baker, Anne"), moneyCell(8.25f), absentCell()});
  table.rows.push_back({textCell("Zo\xc3\xab"), hoursCell(std::nan("")), textCell("x")});
  return table;
}

TEST(TableAsCsv, HeaderRowsAndCrLf) {
  EXPECT_EQ(tableAsCsv(sample()),
            "name,rate,note\r\n\"Baker, Anne\",8.25,\r\nZo\xc3\xab,nan,x\r\n");
  EXPECT_EQ(tableAsCsv(Table{{"a", "b"}, {}}), "a,b\r\n");
}

TEST(TableAsJson, ObjectsInColumnOrderWithNumbersAndNulls) {
  // ordered_json keeps the keys as they were written; plain json would sort them, putting note
  // before rate, and hide a wrong column order.
  const nlohmann::ordered_json rows = nlohmann::ordered_json::parse(tableAsJson(sample()));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].dump(), R"({"name":"Baker, Anne","rate":8.25,"note":null})");
  EXPECT_TRUE(rows[1]["rate"].is_null());
  EXPECT_EQ(rows[1]["name"], "Zo\xc3\xab");
  // Without rows the column names do not appear at all, unlike the CSV, which still has its header
  // line.
  EXPECT_EQ(tableAsJson(Table{{"a"}, {}}), "[]\n");
}

// The float nearest 1234.567 is about 1234.56702; JSON must hold the rounded 1234.57, not those
// extra digits.
TEST(TableAsJson, AmountsCarryTheFigureTheCsvShows) {
  Table table{{"wages"}, {{moneyCell(static_cast<float>(1234.567))}}};
  const nlohmann::json rows = nlohmann::json::parse(tableAsJson(table));
  EXPECT_EQ(rows[0]["wages"].get<double>(), 1234.57);
}

// For -5 the whole part is 0 and cannot carry the minus; the smallest 64-bit value has no positive
// counterpart in its own type.
TEST(CentsText, WholeCentsExactlyWithTheirSign) {
  const struct {
    std::int64_t cents;
    const char* text;
  } cases[] = {
      {0, "0.00"},
      {5, "0.05"},
      {-5, "-0.05"},
      {123456, "1234.56"},
      {-100, "-1.00"},
      // Beyond what a double carries to the cent.
      {9007199254740993, "90071992547409.93"},
      {std::numeric_limits<std::int64_t>::min(), "-92233720368547758.08"},
  };
  for (const auto& c : cases) EXPECT_EQ(centsText(c.cents), c.text) << c.cents;
}

TEST(TableFormats, CentsAndCountsInCsvAndJson) {
  Table table{{"wages", "weeks"}, {{centsCell(1234505), countCell(52)}}};
  EXPECT_EQ(tableAsCsv(table), "wages,weeks\r\n12345.05,52\r\n");
  const nlohmann::ordered_json rows = nlohmann::ordered_json::parse(tableAsJson(table));
  EXPECT_EQ(rows[0].dump(), R"({"wages":12345.05,"weeks":52})");
  // A count is written as 52, not 52.0, so a parser reads an integer.
  EXPECT_TRUE(rows[0]["weeks"].is_number_integer());
}

}  // namespace
