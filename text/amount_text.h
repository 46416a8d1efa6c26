// Money and hours as text with a decimal point and two decimals whatever
// the locale, rounded as printf's "%.2f" rounds them, with the reports'
// rule for the residue of 32-bit sums (text/number_format.h): money below
// half a cent and hours below 0.001 are 0.00, never -0.00. Not a finite
// number: "nan", "inf", "-inf". The tool's tables and the drawn charts
// print their figures through these, so both show the same text.
#pragma once

#include <string>

std::string moneyText(double amount);
std::string hoursText(double hours);
