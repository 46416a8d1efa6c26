// The listing pager of the program's listings: hands out the rows of a
// listing that may run past the content window (screens/windows.h).
//
// nextListingRow hands out the row for the next line of a listing; with
// listingRow at 19 or more it first prints "press any key to continue..." at
// (listingRow + 2, 3), waits for a key and clears the window.
#pragma once

extern int listingRow;
int nextListingRow();
