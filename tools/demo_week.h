// The demo store's week: 32 employees in five departments with differing
// rates, a booked week (overtime, sick, vacation and other hours), a shift
// planned on every day with a night shift past midnight (22:00-26:00), and
// the department records those shifts imply. Hours are booked and shifts
// planned through the payroll rules, in the order the editors would apply
// them, so every total is what the program itself would have kept.
//
// The README gives the sales to type into the weekly report for this week;
// tests/demo keeps each department's pay roll between 8% and 20% of its
// sales and the README's figures equal to the report's, so a change of
// rates or hours here needs new sales or figures there.
#pragma once

// Fills the (empty) employee and department lists; false when a record
// cannot be allocated.
bool buildDemoWeek();
