#include "screens/record_fields.h"

#include <cstring>

#include "console/number_format.h"
#include "console/screen.h"

namespace {

void printField(const EmployeeRecord& record, const RecordField& field) {
  const char* at = reinterpret_cast<const char*>(&record) + field.offset;
  switch (field.format[std::strlen(field.format) - 1]) {
    case 'f': {
      float value;
      std::memcpy(&value, at, sizeof value);
      printText(field.format, field.figure == Figure::kMoney ? printableMoney(value)
                                                             : printableHours(value));
      break;
    }
    case 'c':
      printText(field.format, *at);
      break;
    default:
      printText(field.format, at);
  }
}

}  // namespace

void printFields(const EmployeeRecord& record, std::span<const RecordField> fields, int firstRow) {
  for (const RecordField& field : fields) {
    setTextPosition(firstRow + field.row, field.column);
    printField(record, field);
  }
}
