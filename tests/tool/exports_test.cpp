// The four exports on a store written by the store's own code: fields,
// order, CSV and JSON forms, names from code page 437, the week's dates,
// the byte order mark, values that are not numbers, the warnings of a
// damaged file, and the files a store may lack.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include <nlohmann/json.hpp>

#include "store/payroll.h"
#include "tests/tool/tool_fixture.h"

namespace {

// A store of two departments and three employees, kept both in memory and on disk. The tool reads
// the disk copy, so a test that changes a record through the pointers must call save() before it
// runs the tool.
class ExportTest : public ToolTest {
 protected:
  // Bakery: Lee. Deli: "Baker, Anne" and José Cruz (é is 0x82 in code
  // page 437), with hours and shifts booked and scheduled by the
  // program's rules.
  void SetUp() override {
    // The base fixture is set up first, before any record is added or saved.
    ToolTest::SetUp();
    lee = addRecord("Bakery", "Lee", "", 12.5f);
    anne = addRecord("Deli", "Baker, Anne", "1001", 10);
    // The space ends the escape \x82. A letter from A to F directly after it would be read as
    // another hex digit.
    jose = addRecord("Deli", "Jos\x82 Cruz", "1002", 8.25f);
    // F and P are exported as "full" and "part"; Lee's is left unset and gives an empty field.
    anne->employment = 'F';
    setField(anne->lastChanged, "05/14/26");
    jose->employment = 'P';
    // The four numbers are hours worked, sick, vacation and other. Anne's 45 worked hours are
    // split by bookHours into 40 regular and 5 overtime.
    bookHours(*lee, {20, 4, 0, 0});
    bookHours(*anne, {45, 0, 0, 0});
    bookHours(*jose, {12, 0, 4, 1.5f});
    // Day 0 is Sunday. The shifts cover the odd forms on purpose: Lee's starts and ends at 9:00
    // and lasts no time, Anne's on Saturday ends at 25:30, past midnight, and José's on Friday
    // ends at an earlier clock time than it starts.
    schedule(lee, 0, {9, 0, 9, 0});
    schedule(anne, 1, {9, 0, 17, 30});
    schedule(anne, 6, {18, 0, 25, 30});
    schedule(jose, 1, {8, 15, 12, 45});
    schedule(jose, 5, {22, 0, 6, 0});
    save();
  }

  // Enters the shift as the schedule editor does, with the department's
  // totals.
  static void schedule(EmployeeRecord* e, int day, const ShiftTime& shift) {
    // findOrAddDepartment() takes no argument and works from currentEmployee, so this must be set
    // first; the call in turn leaves the department in currentDepartment for replaceShift.
    currentEmployee = e;
    // A failed ASSERT returns from this helper alone; SetUp goes on with the next shift.
    ASSERT_TRUE(findOrAddDepartment());
    replaceShift(*e, day, shift, *currentDepartment);
  }

  // Pointers into the record store's own list. After resetRecordStore() and a reload they have to
  // be fetched again, as the test of values that are not finite does.
  EmployeeRecord *lee = nullptr, *anne = nullptr, *jose = nullptr;
};

// The comma in Anne's name forces quotes, rows end in CR LF, and the code page 437 byte 0x82
// arrives as the two UTF-8 bytes C3 A9. Fields never filled in stay empty between their commas.
TEST_F(ExportTest, EmployeesAsCsv) {
  const ToolRun run = tool({"export", "employees"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "department,name,payroll_number,base_rate,employment,last_changed\r\n"
            "Bakery,Lee,,12.50,,\r\n"
            "Deli,\"Baker, Anne\",1001,10.00,full,05/14/26\r\n"
            "Deli,Jos\xc3\xa9 Cruz,1002,8.25,part,\r\n");
}

// Paid hours are regular plus overtime; sick, vacation and other hours are listed but earn
// nothing. Anne's wages are 10 x 40 + 15 x 5 = 475.00 and José's 8.25 x 12 = 99.00, so Deli comes
// to 574.00 and the store, with Lee's 250.00, to 824.00.
TEST_F(ExportTest, HoursWithTotalsPerDepartmentAndStore) {
  const ToolRun run = tool({"export", "hours", "--totals"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "row,department,name,payroll_number,base_rate,regular,overtime,sick,vacation,other,"
            "paid_hours,wages\r\n"
            "employee,Bakery,Lee,,12.50,20.00,0.00,4.00,0.00,0.00,20.00,250.00\r\n"
            "department,Bakery,,,,20.00,0.00,4.00,0.00,0.00,20.00,250.00\r\n"
            "employee,Deli,\"Baker, Anne\",1001,10.00,40.00,5.00,0.00,0.00,0.00,45.00,475.00\r\n"
            "employee,Deli,Jos\xc3\xa9 Cruz,1002,8.25,12.00,0.00,0.00,4.00,1.50,12.00,99.00\r\n"
            "department,Deli,,,,52.00,5.00,0.00,4.00,1.50,57.00,574.00\r\n"
            "store,,,,,72.00,5.00,4.00,4.00,1.50,77.00,824.00\r\n");
  // Without --totals the row column disappears along with the total rows.
  const ToolRun plain = tool({"export", "hours"});
  EXPECT_EQ(plain.out.substr(0, plain.out.find("\r\n")),
            "department,name,payroll_number,base_rate,regular,overtime,sick,vacation,other,"
            "paid_hours,wages");
  // Two commas after the department would mean an empty name, the mark of a total row; Lee's own
  // row has the name there.
  EXPECT_EQ(plain.out.find("Bakery,,"), std::string::npos);
}

// Hours are end minus start with no wrap at midnight: 25:30 less 18:00 is 7.50, but 06:00 less
// 22:00 is -16.00. Lee's shift of no length still gets its row, and each employee's rows run from
// Sunday to Saturday.
TEST_F(ExportTest, ScheduleHasARowPerShiftWithTimesAsStored) {
  const ToolRun run = tool({"export", "schedule"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "department,name,payroll_number,day,start,end,hours\r\n"
            "Bakery,Lee,,Sunday,09:00,09:00,0.00\r\n"
            "Deli,\"Baker, Anne\",1001,Monday,09:00,17:30,8.50\r\n"
            "Deli,\"Baker, Anne\",1001,Saturday,18:00,25:30,7.50\r\n"
            "Deli,Jos\xc3\xa9 Cruz,1002,Monday,08:15,12:45,4.50\r\n"
            "Deli,Jos\xc3\xa9 Cruz,1002,Friday,22:00,06:00,-16.00\r\n");
}

// 10 x (8.5 + 7.5) + 8.25 x (4.5 - 16) = 65.125, which prints as the
// weekly report would print it.
TEST_F(ExportTest, DepartmentsWithPlannedHoursWeekAndPayroll) {
  // Deli's Monday is 8.5 + 4.5 = 13 and its week 13 - 16 + 7.5 = 4.5. The pay roll of 65.125 lies
  // exactly between two cents and is expected rounded to the even one, 65.12.
  const ToolRun run = tool({"export", "departments"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "name,sunday,monday,tuesday,wednesday,thursday,friday,saturday,week,payroll\r\n"
            "Bakery,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00\r\n"
            "Deli,0.00,13.00,0.00,0.00,0.00,-16.00,7.50,4.50,65.12\r\n");
}

TEST_F(ExportTest, JsonHasTheSameFieldsWithNumbersAsNumbers) {
  const ToolRun run = tool({"export", "hours", "--format", "json", "--totals"});
  ASSERT_EQ(run.status, 0);
  // ordered_json keeps the keys as they were written, so dump() below checks the order of the
  // fields as well as their values.
  const nlohmann::ordered_json rows = nlohmann::ordered_json::parse(run.out);
  // Three employees, two departments and the store; unlike CSV there is no header row. Index 2 is
  // therefore Anne, after Lee and Bakery's total.
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[2].dump(),
            R"({"row":"employee","department":"Deli","name":"Baker, Anne",)"
            R"("payroll_number":"1001","base_rate":10.0,"regular":40.0,"overtime":5.0,)"
            R"("sick":0.0,"vacation":0.0,"other":0.0,"paid_hours":45.0,"wages":475.0})");
  // A field that does not apply to a total row is null in JSON, where CSV leaves it empty.
  EXPECT_TRUE(rows[5]["name"].is_null());
  EXPECT_EQ(rows[5]["wages"], 824.0);
  EXPECT_EQ(rows[3]["name"], "Jos\xc3\xa9 Cruz");

  const nlohmann::json employees =
      nlohmann::json::parse(tool({"export", "employees", "--format", "json"}).out);
  EXPECT_EQ(employees[1]["employment"], "full");
  EXPECT_EQ(employees[1]["last_changed"], "05/14/26");
}

// A text that fills its field without a terminating zero is the whole
// field and no more.
TEST_F(ExportTest, FieldWithoutTerminatorIsBoundedByItsSize) {
  std::string bytes = readFileBytes("employee.dat");
  // Records are 190 bytes, so the second starts at byte 190 and its 60-byte name at 218. Replacing
  // 60 bytes by 60 keeps the file's length and the fields after it.
  bytes.replace(190 + 28, 60, std::string(60, 'N'));  // the second record's name
  writeFileBytes("employee.dat", bytes);
  const ToolRun run = tool({"export", "employees"});
  EXPECT_EQ(run.status, 0);
  // The comma right after the sixtieth N shows that reading stopped at the field's end and did not
  // run into the next field.
  EXPECT_NE(run.out.find("\r\nDeli," + std::string(60, 'N') + ",1001,"), std::string::npos);
}

TEST_F(ExportTest, StoreElsewhereWithC) {
  // Becomes the current directory and holds no store, so the runs succeed by the directory given
  // and not by chance; the last run, without one, has to fail.
  ScratchDirectory elsewhere(ScratchDirectory::kMakeCurrent);
  EXPECT_EQ(tool({"-C", scratch->path(), "export", "employees"}).status, 0);
  const ToolRun run = tool({"--store", scratch->path(), "export", "schedule"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("Bakery,Lee,,Sunday"), std::string::npos);
  const ToolRun here = tool({"export", "employees"});
  EXPECT_EQ(here.status, 1);
  EXPECT_EQ(here.err, "payrota-tool: cannot read employee.dat: No such file or directory\n");
}

TEST_F(ExportTest, MissingOrUnreadableFiles) {
  // The department file may be missing: the export is then empty but well formed, a lone header in
  // CSV and [] in JSON.
  ASSERT_EQ(std::remove("depart.dat"), 0);
  EXPECT_EQ(tool({"export", "departments"}).out,
            "name,sunday,monday,tuesday,wednesday,thursday,friday,saturday,week,payroll\r\n");
  EXPECT_EQ(tool({"export", "departments", "--format", "json"}).out, "[]\n");

  // Without the employee file there is nothing to export, so these three kinds fail with status 1
  // and print no header.
  ASSERT_EQ(std::remove("employee.dat"), 0);
  for (const char* kind : {"employees", "hours", "schedule"}) {
    const ToolRun run = tool({"export", kind});
    EXPECT_EQ(run.status, 1) << kind;
    EXPECT_EQ(run.out, "") << kind;
    EXPECT_EQ(run.err, "payrota-tool: cannot read employee.dat: No such file or directory\n")
        << kind;
  }
  // A directory under the file's name can be opened but is no record file; it gets its own message
  // instead of a system error text.
  ASSERT_EQ(mkdir("employee.dat", 0700), 0);
  EXPECT_EQ(tool({"export", "employees"}).err,
            "payrota-tool: cannot read employee.dat: not a regular file\n");
  ASSERT_EQ(mkfifo("depart.dat", 0600), 0);  // must not wait for a writer
  EXPECT_EQ(tool({"export", "departments"}).err,
            "payrota-tool: cannot read depart.dat: not a regular file\n");

  // When the directory itself is missing, the message names the store and not a file in it.
  const ToolRun noStore = tool({"-C", scratch->file("nowhere"), "export", "employees"});
  EXPECT_EQ(noStore.status, 1);
  EXPECT_EQ(noStore.err, "payrota-tool: cannot read the store " + scratch->file("nowhere") +
                             ": No such file or directory\n");
}

TEST_F(ExportTest, OutputFileIsReplacedWholeAndOwnerOnly) {
  ToolRun run = tool({"export", "employees", "--output", "staff.csv"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  // The file has to hold exactly the bytes that the same export prints.
  EXPECT_EQ(readFileBytes("staff.csv"), tool({"export", "employees"}).out);
  EXPECT_EQ(fileMode("staff.csv"), 0600);

  // Much longer than the export, so writing over the old content without cutting it off would
  // leave # characters at the end.
  writeFileBytes("hours.json", std::string(10000, '#'));
  ASSERT_EQ(chmod("hours.json", 0640), 0);
  EXPECT_EQ(tool({"export", "hours", "--format", "json", "--output", "hours.json"}).status, 0);
  EXPECT_EQ(readFileBytes("hours.json"), tool({"export", "hours", "--format", "json"}).out);
  // A file that already exists keeps its mode of 0640; the 0600 above is for one newly created.
  EXPECT_EQ(fileMode("hours.json"), 0640);

  run = tool({"export", "employees", "--output", scratch->file("no/such/dir.csv")});
  EXPECT_EQ(run.status, 1);
  // rfind with position 0 tests the beginning alone, which leaves the system's error text open.
  EXPECT_EQ(
      run.err.rfind("payrota-tool: cannot write " + scratch->file("no/such/dir.csv") + ": ", 0),
      0u);
  // The refused path has added nothing and no temporary file remains beside the two outputs.
  EXPECT_EQ(directoryEntries(),
            (std::vector<std::string>{"depart.dat", "employee.dat", "hours.json", "staff.csv"}));
}

// Whatever --output says, a data file of the store is never written.
TEST_F(ExportTest, OutputNeverOverwritesTheStoresDataFiles) {
  const std::string employees = readFileBytes("employee.dat");
  const std::string departments = readFileBytes("depart.dat");
  // Made while the store is still the current directory, so the link lies beside employee.dat and
  // its relative target resolves there.
  ASSERT_EQ(symlink("employee.dat", "link.csv"), 0);
  ScratchDirectory elsewhere(ScratchDirectory::kMakeCurrent);
  const std::string store = scratch->path();
  for (const std::string& target :
       {store + "/employee.dat", store + "/depart.dat", store + "/!", store + "/!!!",
        store + "/records.journal", store + "/depart.dat.tmp", store + "/link.csv",
        store + "/../" + store.substr(store.rfind('/') + 1) + "/!!"}) {
    const ToolRun run = tool({"-C", store, "export", "hours", "--output", target});
    EXPECT_EQ(run.status, 2) << target;
    EXPECT_EQ(run.err, "payrota-tool: --output " + target +
                           " is a data file of the store; it is never written\n");
  }
  EXPECT_EQ(readFileBytes(store + "/employee.dat"), employees);
  EXPECT_EQ(readFileBytes(store + "/depart.dat"), departments);
  // The refused names were not created either; the link is still there and is the one addition to
  // the two data files.
  EXPECT_EQ(directoryEntries(store),
            (std::vector<std::string>{"depart.dat", "employee.dat", "link.csv"}));
}

// With --week-starting the hours and schedule rows carry the week's Sunday
// and Saturday, and the schedule's the date of each row's day.
TEST_F(ExportTest, WeekStartingAddsThePeriodAndTheScheduleDate) {
  // A week across the new year: Sunday 27 December 2026 plus six days is Saturday 2 January 2027,
  // so month and year both change within it.
  const ToolRun hours = tool({"export", "hours", "--totals", "--week-starting", "2026-12-27"});
  ASSERT_EQ(hours.status, 0) << hours.err;
  const std::vector<std::vector<std::string>> rows = parseCsv(hours.out);
  // The header and the six rows of the export with totals.
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[0].back(), "period_end");
  EXPECT_EQ(rows[0][rows[0].size() - 2], "period_start");
  EXPECT_EQ(rows[0][rows[0].size() - 3], "wages");
  // Runs over the department and store rows too, since these carry the period like the employees'
  // rows.
  for (std::size_t i = 1; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].size(), rows[0].size());
    EXPECT_EQ(rows[i][rows[i].size() - 2], "2026-12-27") << i;
    EXPECT_EQ(rows[i].back(), "2027-01-02") << i;  // the Saturday in the next year
  }

  // The date follows the day's name and is the Sunday plus the day's index: Friday is 5, so José's
  // shift falls on 2027-01-01. A shift that ends past midnight keeps the date of the day it is
  // stored under.
  const ToolRun schedule = tool({"export", "schedule", "--week-starting", "2026-12-27"});
  ASSERT_EQ(schedule.status, 0);
  EXPECT_EQ(
      schedule.out,
      "department,name,payroll_number,day,date,start,end,hours,period_start,period_end\r\n"
      "Bakery,Lee,,Sunday,2026-12-27,09:00,09:00,0.00,2026-12-27,2027-01-02\r\n"
      "Deli,\"Baker, Anne\",1001,Monday,2026-12-28,09:00,17:30,8.50,2026-12-27,2027-01-02\r\n"
      "Deli,\"Baker, Anne\",1001,Saturday,2027-01-02,18:00,25:30,7.50,2026-12-27,"
      "2027-01-02\r\n"
      "Deli,Jos\xc3\xa9 Cruz,1002,Monday,2026-12-28,08:15,12:45,4.50,2026-12-27,2027-01-02\r\n"
      "Deli,Jos\xc3\xa9 Cruz,1002,Friday,2027-01-01,22:00,06:00,-16.00,2026-12-27,"
      "2027-01-02\r\n");
  const nlohmann::ordered_json json = nlohmann::ordered_json::parse(
      tool({"export", "schedule", "--week-starting", "2026-12-27", "--format", "json"}).out);
  // Index 4 is José's Friday, the fifth and last shift; JSON has no header to count.
  EXPECT_EQ(json[4]["date"], "2027-01-01");
  EXPECT_EQ(json[4]["period_start"], "2026-12-27");
  EXPECT_EQ(json[4]["period_end"], "2027-01-02");

  // Checked as the calendar checks it; the other exports do not take it.
  const struct {
    std::vector<std::string> arguments;
    std::string err;
  } refused[] = {
      {{"export", "hours", "--week-starting", "2026-12-28"},
       "payrota-tool: --week-starting 2026-12-28 is a Monday; the week starts on a Sunday\n"},
      {{"export", "schedule", "--week-starting", "1899-12-31"},
       "payrota-tool: --week-starting 1899-12-31 is outside the years 1900 to 2999\n"},
      {{"export", "schedule", "--week-starting", "2026-12-32"},
       "payrota-tool: --week-starting 2026-12-32 is not a date of the form YYYY-MM-DD\n"},
  };
  // Each date breaks one rule. 28 December 2026 is valid but no Sunday, 31 December 1899 is a
  // Sunday but before the range, and 32 December does not exist.
  for (const auto& c : refused) {
    const ToolRun run = tool(c.arguments);
    EXPECT_EQ(run.status, 2) << c.err;
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
  }
  for (const char* kind : {"employees", "departments"}) {
    const ToolRun run = tool({"export", kind, "--week-starting", "2026-12-27"});
    EXPECT_EQ(run.status, 2) << kind;
    // The message has to mention the option; its wording is left open.
    EXPECT_NE(run.err.find("--week-starting"), std::string::npos) << run.err;
  }
}

TEST_F(ExportTest, ByteOrderMarkBeforeCsvOnly) {
  // Taken without the mark, so that the run below must be the same bytes with three more in front.
  const std::string plain = tool({"export", "employees"}).out;
  const ToolRun marked = tool({"export", "employees", "--bom"});
  EXPECT_EQ(marked.status, 0);
  EXPECT_EQ(marked.out, "\xEF\xBB\xBF" + plain);
  // The mark belongs to the file's content, so it also goes to a file named by --output.
  ASSERT_EQ(tool({"export", "hours", "--bom", "--output", "hours.csv"}).status, 0);
  EXPECT_EQ(readFileBytes("hours.csv"), "\xEF\xBB\xBF" + tool({"export", "hours"}).out);

  // The combination is refused outright, not ignored: status 2 and no output at all.
  const ToolRun json = tool({"export", "hours", "--format", "json", "--bom"});
  EXPECT_EQ(json.status, 2);
  EXPECT_EQ(json.err,
            "payrota-tool: --bom is for CSV only; JSON is written without one; see payrota-tool "
            "--help\n");
  EXPECT_EQ(json.out, "");
}

// A value that is not a number refuses the export with one line naming
// the record and the field; nothing is written.
TEST_F(ExportTest, AValueThatIsNotFiniteRefusesTheExport) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Six ways to reach a value that is not finite, some stored and some arising from calculation.
  // José's 3e38 overtime hours still fit a float, whose limit is about 3.4e38, but multiplied by
  // his rate they do not, so wages is the field named.
  const struct {
    const char* name;
    // Changes the records in memory. The lambdas reach lee, anne and jose through the fixture, so
    // they see the pointers that the loop sets and not those from when the table was built.
    std::function<void()> damage;
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {"regular hours",
       [&] { anne->regularHours = nan; },
       {"export", "hours"},
       "payrota-tool: Baker, Anne (pay roll 1001): regular is nan, not a finite number; nothing "
       "written\n"},
      {"as JSON",
       [&] { anne->regularHours = nan; },
       {"export", "hours", "--format", "json"},
       "payrota-tool: Baker, Anne (pay roll 1001): regular is nan, not a finite number; nothing "
       "written\n"},
      {"a base rate",
       [&] { lee->baseRate = -inf; },
       {"export", "employees"},
       "payrota-tool: Lee (no pay roll number): base_rate is -inf, not a finite number; nothing "
       "written\n"},
      {"wages beyond a float",
       [&] { jose->overtimeHours = 3e38f; },
       {"export", "hours"},
       "payrota-tool: Jos\xc3\xa9 Cruz (pay roll 1002): wages is inf, not a finite number; "
       "nothing written\n"},
      {"a department's sum",
       [&] {
         anne->baseRate = jose->baseRate = 0;
         // Each value alone is finite, so both employees pass; their sum of 6e38 exceeds a float,
         // and the error names the department's total.
         anne->sickHours = jose->sickHours = 3e38f;
       },
       {"export", "hours", "--totals"},
       "payrota-tool: the totals of department Deli: sick is inf, not a finite number; nothing "
       "written\n"},
      {"planned pay roll",
       [&] {
         // Makes the first department current, which is Bakery, the one named in the message.
         rewindDepartments();
         currentDepartment->payroll = nan;
       },
       {"export", "departments"},
       "payrota-tool: department Bakery: payroll is nan, not a finite number; nothing written\n"},
  };
  // The intact files, written back before every case so that no damage carries over into the next.
  const std::string employees = readFileBytes("employee.dat");
  const std::string departments = readFileBytes("depart.dat");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the lists in memory first, so the load below starts afresh and not from the previous
    // case's damaged records.
    resetRecordStore();
    writeFileBytes("employee.dat", employees);
    writeFileBytes("depart.dat", departments);
    ASSERT_TRUE(loadEmployees() && loadDepartments());
    rewindEmployees();
    // The list is in order of department and name, so from its head come Lee in Bakery, then Anne
    // and José in Deli.
    lee = currentEmployee;
    anne = lee->next;
    jose = anne->next;
    c.damage();
    save();
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"--output", "out.txt"});
    // First to a file, which must not appear, then to standard output, which must stay empty. Rows
    // before the bad value could be written, so the whole export has to be checked before its
    // first byte goes out.
    ToolRun run = tool(arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.err);
    EXPECT_FALSE(fileExists("out.txt"));
    run = tool(c.arguments);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
  }
}

// A record file that is not a whole number of records, or records out of
// the list's order, are exported as read, with a warning.
TEST_F(ExportTest, LeftOverBytesAndRecordsOutOfOrderAreWarnedOf) {
  const std::string employees = readFileBytes("employee.dat");
  // 3 x 190 + 5 = 575 bytes: three whole records, and a rest too short for a fourth.
  writeFileBytes("employee.dat", employees + "12345");
  // One byte too many checks the singular wording of the warning.
  writeFileBytes("depart.dat", readFileBytes("depart.dat") + "x");
  ToolRun run = tool({"export", "employees"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "payrota-tool: warning: employee.dat ends in 5 bytes that are not a whole 190-byte "
            "record; left out\n");
  // The header and the three whole records, so the rest adds no row.
  EXPECT_EQ(parseCsv(run.out).size(), 4u);
  run = tool({"export", "departments"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "payrota-tool: warning: depart.dat ends in 1 byte that is not a whole 60-byte "
            "record; left out\n");

  // Lee (Bakery) and Anne (Deli) swapped: one record out of order.
  std::string swapped =
      employees.substr(190, 190) + employees.substr(0, 190) + employees.substr(380);
  writeFileBytes("employee.dat", swapped);
  for (const char* kind : {"employees", "hours", "schedule"}) {
    run = tool({"export", kind});
    EXPECT_EQ(run.status, 0) << kind;
    EXPECT_EQ(run.err,
              "payrota-tool: warning: employee.dat: 1 record is out of department and name "
              "order, the first record 2 (Bakery, Lee) after record 1 (Deli, Baker, Anne); "
              "exported in the file's order\n")
        << kind;
  }
  // Row 0 is the header and column 1 the name: Anne comes first, as in the file, so the export
  // does not sort.
  EXPECT_EQ(parseCsv(tool({"export", "employees"}).out)[1][1], "Baker, Anne");
  // Reversed: two records out of order.
  writeFileBytes("employee.dat", employees.substr(380, 190) + employees.substr(190, 190) +
                                     employees.substr(0, 190));
  // José, Anne, Lee: Anne steps back behind José and Lee behind Anne. Both are counted but the
  // first alone is described.
  EXPECT_NE(tool({"export", "hours"})
                .err.find("2 records are out of department and name order, "
                          "the first record 2 (Deli, Baker, Anne) after "
                          "record 1 (Deli, Jos\xc3\xa9 Cruz)"),
            std::string::npos);
}

}  // namespace
