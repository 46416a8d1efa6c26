// Fields printed from a table: the conversions written without printf and
// those left to it give printf's text.
#include "screens/record_fields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/screen.h"
#include "tests/support/fixtures.h"

namespace {

class RecordFieldsTest : public ConsoleTest {};

TEST_F(RecordFieldsTest, EveryConversionPrintsAsPrintfWould) {
  // Value-initialised, so the bytes after the ten copied letters are zero and end the name.
  EmployeeRecord record{};
  std::memcpy(record.name, "Adams, Ann", 10);
  // Here %.25s asks for more than the 20 bytes there are, so printing must stop at the field's
  // end.
  std::memcpy(record.department, "ABCDEFGHIJKLMNOPQRST", 20);  // no zero
  // As a float this lies slightly nearer to zero than -2.675, hence -2.67; 0.125 is an exact tie
  // and goes to the even digit, 0.12.
  record.baseRate = -2.675f;
  record.regularHours = 0.125f;
  record.overtimeHours = -0.0004f;  // a residue: no minus
  record.employment = 'P';
  const struct {
    RecordField field;
    std::string shown;
  } cases[] = {
      {{1, 1, "%.4s", EMPLOYEE_FIELD(name)}, "Adam"},
      {{1, 1, "%.30s", EMPLOYEE_FIELD(name)}, "Adams, Ann"},
      {{1, 1, "%.0s", EMPLOYEE_FIELD(name)}, ""},
      {{1, 1, "%.25s", EMPLOYEE_FIELD(department)}, "ABCDEFGHIJKLMNOPQRST"},
      {{1, 1, "%-12s|", EMPLOYEE_FIELD(name)}, "Adams, Ann  |"},
      {{1, 1, "%.2f", EMPLOYEE_FIELD(baseRate), Figure::kMoney}, "-2.67"},
      {{1, 1, "%.2f", EMPLOYEE_FIELD(regularHours), Figure::kHours}, "0.12"},
      {{1, 1, "%.2f", EMPLOYEE_FIELD(overtimeHours), Figure::kHours}, "0.00"},
      {{1, 1, "%07.1f", EMPLOYEE_FIELD(baseRate), Figure::kMoney}, "-0002.7"},
      {{1, 1, "%c", EMPLOYEE_FIELD(employment)}, "P"},
      {{1, 1, "[%c]", EMPLOYEE_FIELD(employment)}, "[P]"},
  };
  // Each field is printed alone on a blank screen, so row 1 holds its text only.
  for (const auto& c : cases) {
    resetScreen();
    printFields(record, {&c.field, 1});
    EXPECT_EQ(row(1), c.shown) << c.field.format;
  }
}

}  // namespace
