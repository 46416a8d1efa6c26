// The employee listing "employee.rpt": per department run each employee's
// name, own department and pay roll number, names and numbers printed
// whole (bounded by their fields). Asks nothing, prints no totals.
// Requires a non-empty employee list; changes no record; the cursor ends on
// the last record (see reports/report_walk.h for the frame and the failure
// line).
#pragma once

void writeEmployeeListing();
