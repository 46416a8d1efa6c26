#include "screens/record_fields.h"

#include <algorithm>
#include <cstring>

#include "console/screen.h"
#include "store/text_field.h"
#include "text/number_format.h"
#include "text/two_decimals.h"

namespace {

// The longest text field of a record, with room for the zero.
constexpr std::size_t kLongestText = sizeof(EmployeeRecord::name) + 1;

// The precision N of a format "%.Ns", or -1 for any other format.
int textPrecision(const char* format) {
  if (format[0] != '%' || format[1] != '.') return -1;
  int precision = 0;
  const char* at = format + 2;
  for (; *at >= '0' && *at <= '9'; ++at) precision = precision * 10 + (*at - '0');
  return at > format + 2 && at[0] == 's' && at[1] == 0 ? precision : -1;
}

// Whether format is "%.2f" (without a call: it is asked for every number printed).
bool isTwoDecimals(const char* format) {
  return format[0] == '%' && format[1] == '.' && format[2] == '2' && format[3] == 'f' &&
         format[4] == 0;
}

// The formats every table uses are written without printf, as printf
// would write them: "%.2f" (text/two_decimals.h), "%.Ns" and "%c".
void printField(const EmployeeRecord& record, const RecordField& field) {
  const char* at = reinterpret_cast<const char*>(&record) + field.offset;
  switch (field.kind) {
    case FieldKind::kNumber: {
      float value;
      std::memcpy(&value, at, sizeof value);
      const double shown =
          field.figure == Figure::kMoney ? printableMoney(value) : printableHours(value);
      if (isTwoDecimals(field.format)) {
        char text[kTwoDecimalsRoom];
        printBytes(text, formatTwoDecimals(shown, text));
      } else {
        printText(field.format, shown);
      }
      break;
    }
    case FieldKind::kByte:
      if (std::strcmp(field.format, "%c") == 0)
        printBytes(at, 1);
      else
        printText(field.format, *at);
      break;
    case FieldKind::kText: {
      const std::size_t length =
          fieldLength(at, field.size < kLongestText ? field.size : kLongestText - 1);
      const int precision = textPrecision(field.format);
      if (precision >= 0) {
        printBytes(at, std::min(length, static_cast<std::size_t>(precision)));
        break;
      }
      char text[kLongestText];
      std::memcpy(text, at, length);
      text[length] = 0;
      printText(field.format, text);
      break;
    }
  }
}

}  // namespace

void printFields(const EmployeeRecord& record, std::span<const RecordField> fields, int firstRow) {
  for (const RecordField& field : fields) {
    setTextPosition(firstRow + field.row, field.column);
    printField(record, field);
  }
}
