/*
 * Translates employee and department records between their in-memory structs and fixed byte
 * layouts, one field at a time at named offsets. The structs are never copied whole, because their
 * pointers and any padding would not match the 4-byte link slots and the packed fields. Each
 * encoder has a decoder that reads the same offsets, so a layout change has to be made in both and
 * in the offset table. The compile-time checks tie that table to the array sizes in the structs
 * and to the record sizes. No function here keeps state or checks the values it moves.
 */
#include "store/records.h"

#include <cstring>

#include "store/coding.h"

namespace {

// Employee layout offsets.
constexpr std::size_t kEmpPrev = 0;
constexpr std::size_t kEmpNext = 4;
constexpr std::size_t kEmpDepartment = 8;
constexpr std::size_t kEmpName = 28;
constexpr std::size_t kEmpPayrollNumber = 88;
constexpr std::size_t kEmpRegularHours = 98;
constexpr std::size_t kEmpOvertimeHours = 102;
constexpr std::size_t kEmpSickHours = 106;
constexpr std::size_t kEmpVacationHours = 110;
constexpr std::size_t kEmpOtherHours = 114;
constexpr std::size_t kEmpBaseRate = 118;
constexpr std::size_t kEmpEmployment = 122;
constexpr std::size_t kEmpLastChanged = 123;
constexpr std::size_t kEmpSchedule = 134;
constexpr std::size_t kShiftSize = 8;

// Each field starts where the one before it ends, and the last one ends at
// the record size.
static_assert(kEmpNext == kEmpPrev + 4);
static_assert(kEmpDepartment == kEmpNext + 4);
// The width comes from the struct's own array, so resizing the array stops the build instead of
// quietly moving the later fields: 8 + 20 = 28.
static_assert(kEmpName == kEmpDepartment + sizeof EmployeeRecord::department);
static_assert(kEmpPayrollNumber == kEmpName + sizeof EmployeeRecord::name);
static_assert(kEmpRegularHours == kEmpPayrollNumber + sizeof EmployeeRecord::payrollNumber);
static_assert(kEmpOvertimeHours == kEmpRegularHours + 4);
static_assert(kEmpSickHours == kEmpOvertimeHours + 4);
static_assert(kEmpVacationHours == kEmpSickHours + 4);
static_assert(kEmpOtherHours == kEmpVacationHours + 4);
static_assert(kEmpBaseRate == kEmpOtherHours + 4);
static_assert(kEmpEmployment == kEmpBaseRate + 4);
static_assert(kEmpLastChanged == kEmpEmployment + 1);
static_assert(kEmpSchedule == kEmpLastChanged + sizeof EmployeeRecord::lastChanged);
// Seven shifts of four 2-byte numbers close the record: 134 + 7 * 8 = 190.
static_assert(kEmpSchedule + 7 * kShiftSize == kEmployeeRecordSize);

// Department layout offsets.
constexpr std::size_t kDepName = 0;
constexpr std::size_t kDepPayroll = 20;
constexpr std::size_t kDepDayHours = 24;
constexpr std::size_t kDepNext = 52;
constexpr std::size_t kDepPrev = 56;

static_assert(kDepName == 0);
static_assert(kDepPayroll == kDepName + sizeof DepartmentRecord::name);
static_assert(kDepDayHours == kDepPayroll + 4);
static_assert(kDepNext == kDepDayHours + 7 * 4);
static_assert(kDepPrev == kDepNext + 4);
static_assert(kDepPrev + 4 == kDepartmentRecordSize);

}  // namespace

// The caller provides kEmployeeRecordSize bytes. The fields leave no gaps, so the whole buffer is
// written and needs no clearing first.
void encodeEmployee(const EmployeeRecord& r, uint8_t* b) {
  // The links are addresses that mean nothing outside this run of the program, and a 64-bit one
  // would not fit the slot.
  putUint32(b + kEmpPrev, 0);
  putUint32(b + kEmpNext, 0);
  putBytes(b + kEmpDepartment, r.department, sizeof r.department);
  putBytes(b + kEmpName, r.name, sizeof r.name);
  putBytes(b + kEmpPayrollNumber, r.payrollNumber, sizeof r.payrollNumber);
  putFloat32(b + kEmpRegularHours, r.regularHours);
  putFloat32(b + kEmpOvertimeHours, r.overtimeHours);
  putFloat32(b + kEmpSickHours, r.sickHours);
  putFloat32(b + kEmpVacationHours, r.vacationHours);
  putFloat32(b + kEmpOtherHours, r.otherHours);
  putFloat32(b + kEmpBaseRate, r.baseRate);
  b[kEmpEmployment] = static_cast<uint8_t>(r.employment);
  putBytes(b + kEmpLastChanged, r.lastChanged, sizeof r.lastChanged);
  for (std::size_t d = 0; d < 7; ++d) {
    // Day 2, for example, starts at 134 + 8 * 2 = 150.
    uint8_t* shift = b + kEmpSchedule + kShiftSize * d;
    putInt16(shift + 0, r.schedule[d].startHour);
    putInt16(shift + 2, r.schedule[d].startMinute);
    putInt16(shift + 4, r.schedule[d].endHour);
    putInt16(shift + 6, r.schedule[d].endMinute);
  }
}

// Overwrites every field, the links included, so a record that is already in a list must not be
// the target: its neighbours would be lost.
void decodeEmployee(const uint8_t* b, EmployeeRecord* r) {
  r->prev = nullptr;
  r->next = nullptr;
  getBytes(b + kEmpDepartment, r->department, sizeof r->department);
  getBytes(b + kEmpName, r->name, sizeof r->name);
  getBytes(b + kEmpPayrollNumber, r->payrollNumber, sizeof r->payrollNumber);
  r->regularHours = getFloat32(b + kEmpRegularHours);
  r->overtimeHours = getFloat32(b + kEmpOvertimeHours);
  r->sickHours = getFloat32(b + kEmpSickHours);
  r->vacationHours = getFloat32(b + kEmpVacationHours);
  r->otherHours = getFloat32(b + kEmpOtherHours);
  r->baseRate = getFloat32(b + kEmpBaseRate);
  r->employment = static_cast<char>(b[kEmpEmployment]);
  getBytes(b + kEmpLastChanged, r->lastChanged, sizeof r->lastChanged);
  for (std::size_t d = 0; d < 7; ++d) {
    const uint8_t* shift = b + kEmpSchedule + kShiftSize * d;
    r->schedule[d].startHour = getInt16(shift + 0);
    r->schedule[d].startMinute = getInt16(shift + 2);
    r->schedule[d].endHour = getInt16(shift + 4);
    r->schedule[d].endMinute = getInt16(shift + 6);
  }
}

void encodeDepartment(const DepartmentRecord& r, uint8_t* b) {
  putBytes(b + kDepName, r.name, sizeof r.name);
  putFloat32(b + kDepPayroll, r.payroll);
  // Day 6 lies at 24 + 4 * 6 = 48 and ends at 52, where the next link starts.
  for (std::size_t d = 0; d < 7; ++d) putFloat32(b + kDepDayHours + 4 * d, r.dayHours[d]);
  putUint32(b + kDepNext, 0);
  putUint32(b + kDepPrev, 0);
}

void decodeDepartment(const uint8_t* b, DepartmentRecord* r) {
  getBytes(b + kDepName, r->name, sizeof r->name);
  r->payroll = getFloat32(b + kDepPayroll);
  for (std::size_t d = 0; d < 7; ++d) r->dayHours[d] = getFloat32(b + kDepDayHours + 4 * d);
  r->next = nullptr;
  r->prev = nullptr;
}
