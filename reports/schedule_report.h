// The weekly schedule report "schedule.rpt": per department run each
// employee's start and end times Sunday to Saturday with the week's hours,
// the department's scheduled hours, then the store's. Asks nothing.
// Requires a non-empty employee list; changes no record; the cursor ends on
// the last record (see reports/report_walk.h for the frame and the failure
// line).
#pragma once

void writeScheduleReport();
