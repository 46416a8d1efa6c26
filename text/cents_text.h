// Whole cents as text with a decimal point and two decimals, exactly, in
// integers: 123456 is "1234.56", -5 is "-0.05".
#pragma once

#include <cstdint>
#include <string>

std::string centsText(std::int64_t cents);
