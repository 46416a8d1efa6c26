// The department sales of the store's weekly.rpt, when it is the report of
// the week being recorded: its wages lines ("Pay Roll #... Wages: $...")
// are, in order, those of the store's employees as the report prints them
// now, and its departments are the week's department runs. The sales are
// not kept anywhere else: the main program asks for them while it writes
// the report. weekly.rpt is read as the tool reads every store file (a
// symbolic link in its place is never followed).
#pragma once

#include <string>
#include <vector>

#include "store/records.h"
#include "store/week.h"
#include "tool/sales_option.h"

// Reads the sales of each department run from a report's text (one entry
// per run, named as the run, in UTF-8), when its wages lines and runs are
// those of figures. False with why saying what differs (naming the first
// employee whose wages differ) or what is missing.
bool reportSales(const std::string& text, const std::vector<EmployeeRecord>& employees,
                 const WeekFigures& figures, std::vector<NamedSales>& sales, std::string& why);

// reportSales on the store's weekly.rpt. False with why also when there is
// none, a symbolic link stands in its place or it cannot be read.
bool weeklyReportSales(const std::string& store, const std::vector<EmployeeRecord>& employees,
                       const WeekFigures& figures, std::vector<NamedSales>& sales,
                       std::string& why);
