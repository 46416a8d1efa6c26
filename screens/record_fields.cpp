#include "screens/record_fields.h"

#include <cstring>

#include "console/screen.h"
#include "store/text_field.h"
#include "text/number_format.h"

namespace {

// The longest text field of a record, with room for the zero.
constexpr std::size_t kLongestText = sizeof(EmployeeRecord::name) + 1;

void printField(const EmployeeRecord& record, const RecordField& field) {
  const char* at = reinterpret_cast<const char*>(&record) + field.offset;
  switch (field.kind) {
    case FieldKind::kNumber: {
      float value;
      std::memcpy(&value, at, sizeof value);
      printText(field.format,
                field.figure == Figure::kMoney ? printableMoney(value) : printableHours(value));
      break;
    }
    case FieldKind::kByte:
      printText(field.format, *at);
      break;
    case FieldKind::kText: {
      char text[kLongestText];
      const std::size_t length =
          fieldLength(at, field.size < kLongestText ? field.size : kLongestText - 1);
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
