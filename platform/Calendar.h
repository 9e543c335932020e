#pragma once

#include <chrono>
#include <string>

namespace redere6 {

// The day a run stamps on what it writes.
class Calendar {
public:
    virtual ~Calendar() = default;
    virtual std::chrono::year_month_day Today() const = 0;
};

// The machine's local day. With SOURCE_DATE_EPOCH set to seconds since 1970, the usual convention
// for reproducible output, that moment's day in UTC instead.
const Calendar& SystemCalendar();

// Always the same day: for tests.
class FixedCalendar final : public Calendar {
public:
    explicit FixedCalendar(std::chrono::year_month_day day) : day_(day) {}
    std::chrono::year_month_day Today() const override { return day_; }

private:
    std::chrono::year_month_day day_;
};

// The day as "2026-12-15": one form, whatever the locale.
std::string IsoDateText(std::chrono::year_month_day day);

// The UTC day of SOURCE_DATE_EPOCH's text: decimal seconds since 1970, at most 12 digits; false
// for any other text.
bool DayOfEpochText(const std::string& text, std::chrono::year_month_day& day);

}  // namespace redere6
