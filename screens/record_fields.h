// Printing fields of an employee record into the active window from a
// table: each field's place, the printf conversion it is printed with and
// its offset in the record (EMPLOYEE_FIELD). The conversion's letter gives
// the field's type: s a text field (its precision never beyond the field's
// size, so a field without its zero prints bounded), f a 32-bit float
// (passed as a double, through printableHours or printableMoney of
// console/number_format.h as its figure says), c a single byte such as
// employment.
#pragma once

#include <cstddef>
#include <span>

#include "store/records.h"

// What an f field holds, which tells how its rounding residue prints.
enum class Figure { kHours, kMoney };

struct RecordField {
  int row;
  int column;
  const char* format;
  std::size_t offset;
  Figure figure = Figure::kHours;  // f fields only
};

#define EMPLOYEE_FIELD(member) offsetof(EmployeeRecord, member)

// Prints each field at (firstRow + row, column), in table order.
void printFields(const EmployeeRecord& record, std::span<const RecordField> fields,
                 int firstRow = 0);
