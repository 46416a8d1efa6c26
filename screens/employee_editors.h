// The two editors of the employee statistics list, in the editor pane below
// the list. Both share one form: "Department: " (row 1), "Employee: "
// (row 2), "Base Rate: " (row 3) and "Pay Roll Number: " (row 4), labels at
// column 2, each entry right after its label.
//
// editBaseRate: shows the record under currentEmployee (which must not be
// null) and reads a new base rate, the field blanked before every attempt,
// until a number converts; only baseRate changes.
//
// addEmployee: reads department, name, base rate and pay roll number into
// buffers of 20, 60, 10 and 10 bytes (the base rate re-read in place, not
// blanked, until a number converts), makes a record with zero hours, an
// empty schedule, an empty lastChanged and employment 0, and links it at
// its place by department and name. True when a record was added; when no
// memory could be had it prints "memory allocation; error." at the cursor,
// waits for a key and returns false with the list unchanged. Linking the
// record counts it in employeeCount (store/lists.h).
//
// Both expect the list window to be active and leave it active, the pane
// cleared and the cursor hidden.
#pragma once

void paintEmployeeLabels();
void editBaseRate();
bool addEmployee();
