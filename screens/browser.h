// The record list browser: the employee list ten records a page in the list
// window, a check-mark marker on the record under currentEmployee, Up and
// Down within the page, Page Up and Page Down by whole pages, Enter opening
// the variant's editor, and in the statistics list Insert (add) and Delete.
// Each browser runs until Esc; it expects the list window to be active and
// leaves it active.
#pragma once

// The row painters of the three lists.
#include "screens/list_pages.h"

// Position of the browser, set afresh at every start: the list position of
// the page's first record (a multiple of 10) and the marked row (1..10).
extern int pageStart;
extern int listRow;

void browseStatistics();
void browseHours();
void browseSchedules();
