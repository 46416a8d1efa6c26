// The pages of the record list browser: ten records a page in the list
// window, one record per row with its fields from column 2 on, column 1
// kept for the check-mark marker.
//
// Each painter paints the page that starts at the record under
// currentEmployee, leaves the cursor on the record of row listRow
// (screens/browser.h; on the page's last record when the page is shorter)
// and returns listRow. Fields are printed as they are, bounded by their
// size, never padded: the caller clears the window before a repaint.
#pragma once

// Records per page.
inline constexpr int kPageRows = 10;

// The check mark of code page 437: the marker of the list rows and of the
// schedule editor's selected day.
inline constexpr unsigned char kCheckMark = 0xFB;

int paintStatisticsPage();
int paintHoursPage();
int paintSchedulePage();
