/*
 * Repeats blanking (if asked for), reading and converting until a number results; the buffer
 * starts zeroed on each round, so no old characters remain.
 */
#include "screens/amount_entry.h"

#include "console/line_input.h"
#include "console/screen.h"
#include "text/number_input.h"

float readAmount(int row, int column, AmountField field) {
  for (;;) {
    if (field == AmountField::kBlank) {
      setTextPosition(row, column);
      printText("%*s", kAmountCapacity, "");
    }
    char entry[kAmountCapacity] = {};
    readLine(row, column, entry, kAmountCapacity);
    float value;
    if (convertNumber(entry, &value)) return value;
  }
}
