// The money texts of the ledger, the --sales list and the attribution of a
// week's sales to its department records.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "tool/ledger_week_rows.h"
#include "tool/money_cents.h"

namespace {

TEST(LedgerMoneyTest, CentsReadAndPrinted) {
  const struct {
    const char* text;
    bool read;
    std::int64_t cents;
  } cases[] = {
      {"0", true, 0},
      {"12", true, 1200},
      {"12.5", true, 1250},
      {"-0.05", true, -5},
      {"4321.00", true, 432100},
      {"92233720368547758.07", true, INT64_MAX},
      {"92233720368547758.08", false, 0},
      {"12.", false, 0},
      {".5", false, 0},
      {"1.234", false, 0},
      {"1,000", false, 0},
      {"+5", false, 0},
      {"-", false, 0},
      {"", false, 0},
      {"inf", false, 0},
      {" 5", false, 0},
      {"5 ", false, 0},
  };
  for (const auto& c : cases) {
    std::int64_t cents = 7;
    EXPECT_EQ(parseCents(c.text, cents), c.read) << c.text;
    if (c.read) {
      EXPECT_EQ(cents, c.cents) << c.text;
    }
  }
  EXPECT_EQ(groupedCentsText(0), "0.00");
  EXPECT_EQ(groupedCentsText(-5), "-0.05");
  EXPECT_EQ(groupedCentsText(99999), "999.99");
  EXPECT_EQ(groupedCentsText(100000), "1,000.00");
  EXPECT_EQ(groupedCentsText(-123456789), "-1,234,567.89");
  EXPECT_EQ(groupedCentsText(INT64_MIN), "-92,233,720,368,547,758.08");

  // The cents of a wage are those of its printed text, residues included.
  std::int64_t cents = 0;
  EXPECT_TRUE(centsOfMoney(468.3875122, cents));
  EXPECT_EQ(cents, 46839);
  EXPECT_TRUE(centsOfMoney(-0.004, cents));
  EXPECT_EQ(cents, 0);
  EXPECT_FALSE(centsOfMoney(3e38, cents));
  EXPECT_FALSE(centsOfMoney(NAN, cents));
}

TEST(LedgerSalesTest, ADepartmentMayHoldCommasAndEqualsSigns) {
  const struct {
    const char* text;
    std::vector<NamedSales> sales;
  } cases[] = {
      {"Deli=1250.50,Meat, Fish=980", {{"Deli", 125050}, {"Meat, Fish", 98000}}},
      {"R=D=5,Deli=-1", {{"R=D", 500}, {"Deli", -100}}},
      {"A==2", {{"A=", 200}}},
  };
  for (const auto& c : cases) {
    std::vector<NamedSales> sales;
    std::string why;
    ASSERT_TRUE(parseSalesOption(c.text, sales, why)) << c.text << ": " << why;
    ASSERT_EQ(sales.size(), c.sales.size()) << c.text;
    for (std::size_t i = 0; i < sales.size(); ++i) {
      EXPECT_EQ(sales[i].department, c.sales[i].department) << c.text;
      EXPECT_EQ(sales[i].cents, c.sales[i].cents) << c.text;
    }
  }
  // After an '=' the next comma ends the item: this is R, "D" and C=5.
  std::vector<NamedSales> sales;
  std::string why;
  EXPECT_FALSE(parseSalesOption("R=D,C=5", sales, why));
  EXPECT_EQ(why,
            "--sales: \"D\" for \"R\" is not an amount of money (digits with up to 2 decimals)");
}

TEST(LedgerSalesTest, EachRecordGetsTheSalesOfItsName) {
  LedgerWeek week;
  week.departments.resize(4);
  week.departments[0].name = "Deli";
  week.departments[1].name = "Caf\u00e9";
  week.departments[2].name = "Office";
  week.departments[3].name = "DELI";  // a second record of the name: the first is found
  week.employees.resize(1);
  week.employees[0].department = "Bakery";  // no record: the week's total only
  // A department in two runs of the report, a run whose letters differ in
  // case, a run without a record.
  const std::vector<NamedSales> sales{
      {"Deli", 1000}, {"caf\u00e9", 250}, {"deli", 5}, {"Bakery", 40}};
  std::string why;
  ASSERT_TRUE(applySales(week, sales, why)) << why;
  EXPECT_EQ(week.departments[0].salesCents, std::optional<std::int64_t>(1005));
  EXPECT_EQ(week.departments[1].salesCents, std::optional<std::int64_t>(250));
  EXPECT_EQ(week.departments[2].salesCents, std::nullopt);
  EXPECT_EQ(week.departments[3].salesCents, std::nullopt);
  EXPECT_EQ(week.salesCents, std::optional<std::int64_t>(1295));
  EXPECT_EQ(unknownDepartment(week, sales), nullptr);
  const std::vector<NamedSales> unknown{{"Deli", 1}, {"CAF\u00c9", 2}};
  ASSERT_NE(unknownDepartment(week, unknown), nullptr);  // É is no letter A to Z
  EXPECT_EQ(unknownDepartment(week, unknown)->department, "CAF\u00c9");

  EXPECT_FALSE(applySales(week, {{"Deli", INT64_MAX}, {"Office", 1}}, why));
  EXPECT_EQ(why, "cannot record the week: its sum of cents is too large");
}

}  // namespace
