/*
 * Counts rows in the shared listingRow: from 19 the prompt goes to row 21, and the next line gets
 * row 1.
 */
#include "screens/listing_pager.h"

#include "console/keys.h"
#include "console/screen.h"

int listingRow = 0;

int nextListingRow() {
  if (listingRow >= 19) {
    listingRow += 2;
    setTextPosition(listingRow, 3);
    printText("press any key to continue...");
    readKey();
    clearWindow();
    listingRow = 0;
  }
  return ++listingRow;
}
