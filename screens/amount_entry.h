// Reading a number typed into a form field. The entry is read with readLine
// at (row, column) of the active window into a 10-byte buffer (at most 9
// characters) and converted with convertNumber; an entry from which no
// number converts is read again at the same place, as often as needed,
// without a message. Only the last entry counts.
#pragma once

// How a field looks before each attempt: left as it is (a new entry
// overwrites the old one from the field's first column and the old text's
// rest stays visible), or blanked over the entry's full width first.
enum class AmountField { kKeep, kBlank };

constexpr int kAmountCapacity = 10;

float readAmount(int row, int column, AmountField field);
