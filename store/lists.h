// The employee and department lists, their cursors and the operations the
// rest of the program shares.
//
// Each list is doubly linked, owns its records (never moved, freed on
// delete or release; the loaded employee records come from a pool,
// store/record_pool.h, the others are one allocation each with new) and
// has exactly one handle: its cursor, which is null exactly when the list is
// empty. The employee list is kept in ascending order of department, then
// name, both by compareNoCase.
// Whole-list walks rewind first and leave the cursor where they end.
//
// The employee list also keeps an index of its records in list order, so
// that rewinding, finding a position and finding the place of a new record
// take no walk. Only the operations below link and unlink employee records,
// and the department and name of a linked record never change. A program
// may still hold several lists and switch between them by setting the
// cursor (to null for a new list): the index follows at the next operation.
#pragma once

#include <cstddef>
#include <vector>

#include "store/records.h"

extern EmployeeRecord* currentEmployee;
extern DepartmentRecord* currentDepartment;
// Records in the employee list, kept by the operations below: each link,
// unlink and discard sets it to the length of the list.
extern int employeeCount;

// True once the employee list has held a record in this run, so that a
// save after deleting every employee writes an empty file.
bool employeeListHasHeldRecords();

void rewindEmployees();
void rewindDepartments();

// The record at a list position counted from 0, as rewinding and moving
// forward position times would reach it: the last record for a position
// beyond the end, null for an empty list. The cursor does not move.
EmployeeRecord* employeeAt(int position);

// The records of the employee list, first to last. The cursor does not
// move.
std::vector<const EmployeeRecord*> employeeListRecords();

// Makes currentDepartment the record named like the department of the
// record under currentEmployee (by compareNoCase), appending a new one with
// zero totals when there is none. Requires a non-empty employee list. False,
// with the department list unchanged, when no record could be allocated.
bool findOrAddDepartment();

// Frees every department record; the list is empty afterwards.
void releaseDepartments();

// Removes and frees the record under currentEmployee; the cursor goes to the
// previous record, else the next, else null.
void unlinkCurrentEmployee();

// Links record (unlinked, owned by the list from now on) after the record
// under currentEmployee and makes it the cursor: how the loader appends.
void appendEmployee(EmployeeRecord* record);
void appendDepartment(DepartmentRecord* record);

// Links record (unlinked, owned by the list from now on) at its place by
// department and name: right after the first record of equal department and
// name if there is one, else before the first record that sorts after it,
// else at the end. The cursor ends on the record the place was found at
// (that equal or later record, or the last record). A list out of order (a
// file not written by a save) gets the place a walk from its first record
// finds: past records while their department sorts before the new one's,
// then past records of that department while their name sorts before.
void linkEmployeeInOrder(EmployeeRecord* record);

// Frees every employee record: the list is empty, employeeCount 0 and
// employeeListHasHeldRecords() false, as at start.
void discardEmployees();

// Frees both lists and resets every global above, what the record files
// noted at their load (store/record_files.h) and recordsLocked
// (store/record_lock.h) to their start values.
void resetRecordStore();
