// The weekly payroll report "weekly.rpt": per department run each
// employee's rate, hours and wages, the department's pay roll, sales, hours
// and sales per hour, then the store's totals. Each run's sales are asked
// for at (7, 1)/(8, 1) of the content window and not kept. Requires a
// non-empty employee list; changes no record; the cursor ends on the last
// record (see reports/report_walk.h for the frame and the failure line).
#pragma once

void writeWeeklyReport();
