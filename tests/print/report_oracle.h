#pragma once
// The tests' own model of the printed reports, worked out line by line as by hand and
// independent of the program's code: on the reference schedules, figures and money texts, the
// picture fields (for the ordinary values the test loans give) and the line texts of every
// report.
#include <string>
#include <vector>

#include "support/reference_schedules.h"

namespace vantrel::oracle {

// A value in a picture field with `before` positions before the point and two decimals; the
// value must fit.
std::string Field(float value, int before, bool grouping = false);
// A 16-bit integer in a "###" field.
std::string MonthField(int month);

// The printed lines of a whole report, header included, after the 80-column rules.
std::vector<std::string> HeaderLines(const reference::Loan& loan);
std::vector<std::string> ReportLines(const reference::Loan& loan, int report, bool comparison);

// A row of two months side by side (0 for an empty right half) of the given schedules.
std::string PairRow(int left_month, const reference::Schedule& left, int right_month,
                    const reference::Schedule& right);

}  // namespace vantrel::oracle
