// The employee and department records: their in-memory form and their exact
// byte layouts, which are also the record-file layouts.
//
// EmployeeRecord, 190 bytes: prev 0 (4), next 4 (4), department 8 (20),
// name 28 (60), payrollNumber 88 (10), regularHours 98, overtimeHours 102,
// sickHours 106, vacationHours 110, otherHours 114, baseRate 118 (float32
// each), employment 122 (1), lastChanged 123 (11), schedule 134 (7 x 8:
// startHour, startMinute, endHour, endMinute as int16).
// DepartmentRecord, 60 bytes: name 0 (20), payroll 20 (float32), dayHours 24
// (7 x float32), next 52 (4), prev 56 (4).
//
// Text fields are fixed byte arrays that normally hold a zero-terminated
// string but may lack the zero when read from a file: every use is bounded
// by the field's size (see store/text_field.h). Encoding writes zero link
// bytes; decoding ignores them and leaves the links null.
#pragma once

#include <cstddef>
#include <cstdint>

struct ShiftTime {
  int16_t startHour = 0;
  int16_t startMinute = 0;
  int16_t endHour = 0;
  int16_t endMinute = 0;
};

struct EmployeeRecord {
  EmployeeRecord* prev = nullptr;
  EmployeeRecord* next = nullptr;
  char department[20] = {};
  char name[60] = {};
  char payrollNumber[10] = {};
  float regularHours = 0;
  float overtimeHours = 0;
  float sickHours = 0;
  float vacationHours = 0;
  float otherHours = 0;
  float baseRate = 0;
  char employment = 0;
  char lastChanged[11] = {};
  ShiftTime schedule[7] = {};
};

struct DepartmentRecord {
  char name[20] = {};
  float payroll = 0;
  float dayHours[7] = {};
  DepartmentRecord* next = nullptr;
  DepartmentRecord* prev = nullptr;
};

constexpr std::size_t kEmployeeRecordSize = 190;
constexpr std::size_t kDepartmentRecordSize = 60;

void encodeEmployee(const EmployeeRecord& record, uint8_t* bytes);
void decodeEmployee(const uint8_t* bytes, EmployeeRecord* record);
void encodeDepartment(const DepartmentRecord& record, uint8_t* bytes);
void decodeDepartment(const uint8_t* bytes, DepartmentRecord* record);
