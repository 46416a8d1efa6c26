// The text rules of iCalendar (RFC 5545) that the calendar writer needs: a
// TEXT value escaped (backslash, semicolon and comma behind a backslash, a
// line end as \n, other control characters left out, as TEXT cannot hold
// them, and each byte that is not part of well-formed UTF-8 as U+FFFD, as
// iCalendar is UTF-8) and a content line "NAME:value" folded so that no
// line is longer than 75 octets: each further line starts with one blank,
// and a UTF-8 character is never split. Every line ends in CR LF.
#pragma once

#include <string>
#include <string_view>

// Appends the TEXT value to out, escaped.
void appendIcalText(std::string& out, std::string_view text);

// Appends "name:value" with its CR LF to out, folded; value as it goes on
// the line (escaped already where its type needs it).
void appendContentLine(std::string& out, std::string_view name, std::string_view value);
