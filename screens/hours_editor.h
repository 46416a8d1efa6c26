// The hours editor behind Enter in the hours list: books hours worked, sick,
// vacation and other hours into the weekly totals of the record under
// currentEmployee (which must not be null).
//
// The pane shows "Department: " with the department (%.14s), "Employee: "
// with the name (%.20s) and "Pay Roll #" with the pay roll number (%.5s) on
// row 1, then "Hours: ", "Sick: ", "Vac: " and "Other: " on rows 2 to 5.
// The four amounts are read in that order, each re-asked in place until a
// number converts, and booked into the record with bookHours
// (store/payroll.h: the split at 40 regular hours) only after the fourth:
// an editor left at one of its fields (a hang-up) changes nothing.
// Leaves the list window active, the pane cleared and the cursor hidden.
#pragma once

void paintHoursLabels();
void editHours();
