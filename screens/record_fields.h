// Printing fields of an employee record into the active window from a
// table: each field's place, the printf conversion it is printed with, and
// where the field lies in the record (EMPLOYEE_FIELD gives its offset, its
// kind and its size from the member itself). A text field is printed from
// a zero-terminated copy of at most its size, so a field without its zero
// prints bounded whatever the conversion; a number is printed as a double
// through printableHours or printableMoney of text/number_format.h as its
// figure says, a byte (employment) as a character. The conversions the
// tables use ("%.Ns", "%.2f", "%c") are written without printf, byte for
// byte as printf writes them; any other goes through printf.
#pragma once

#include <cstddef>
#include <span>
#include <type_traits>

#include "store/records.h"

enum class FieldKind { kText, kNumber, kByte };

template <typename Member>
constexpr FieldKind fieldKindOf() {
  static_assert(std::is_same_v<Member, float> || std::is_same_v<Member, char> ||
                    (std::is_array_v<Member> && std::is_same_v<std::remove_extent_t<Member>, char>),
                "a printable record field is a text, a float or a byte");
  if constexpr (std::is_same_v<Member, float>)
    return FieldKind::kNumber;
  else if constexpr (std::is_same_v<Member, char>)
    return FieldKind::kByte;
  else
    return FieldKind::kText;
}

// What a number field holds, which tells how its rounding residue prints.
enum class Figure { kHours, kMoney };

struct RecordField {
  int row;
  int column;
  const char* format;  // one conversion matching the field's kind
  std::size_t offset;
  FieldKind kind;
  std::size_t size;
  Figure figure = Figure::kHours;  // number fields only
};

#define EMPLOYEE_FIELD(member)                                                       \
  offsetof(EmployeeRecord, member), fieldKindOf<decltype(EmployeeRecord::member)>(), \
      sizeof(EmployeeRecord::member)

// Prints each field at (firstRow + row, column), in table order.
void printFields(const EmployeeRecord& record, std::span<const RecordField> fields,
                 int firstRow = 0);
