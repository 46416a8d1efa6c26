// The schedule editor behind Enter in the schedule list: one employee's week
// of shifts and full- or part-time flag, beside the running totals of the
// employee's department (hours per weekday, their week sum, the payroll).
//
// editSchedule works on the record under currentEmployee (which must not be
// null). It opens the editor pane, finds or adds the department record
// (currentDepartment stands on it afterwards, even when nothing is changed),
// asks "change? (y/n)"; on y or Y it stamps lastChanged with today's date,
// takes F or P (f and p upper-cased, nothing else) and then lets the user
// pick a day with Up and Down and type its shift with Enter as eight digits
// (HH:MM-HH:MM, hours 00..29, minutes 00..59) until Esc. Each new shift
// takes the old one's place with replaceShift (store/payroll.h), which moves
// the department totals with it. When no department record can be had it
// shows "memory allocation; error.", waits for a key and leaves without
// changes. Always leaves the pane cleared, the cursor hidden and the list
// window active.
//
// paintScheduleLabels prints the fixed labels into the active window;
// paintSchedulePanel the seven shifts of the record under currentEmployee,
// the totals of the record under currentDepartment (both must not be null)
// and the over-40-hours warning line.
#pragma once

void paintScheduleLabels();
void paintSchedulePanel();
void editSchedule();
