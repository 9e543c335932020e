/*
 * Supplies the process-wide calendar, plus ISO formatting and parsing of epoch text. Today prefers
 * SOURCE_DATE_EPOCH when its text parses, then the local date from localtime_r, and last the UTC
 * day of the system clock.
 */
#include "platform/Calendar.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace redere6 {

namespace {

class SystemDay final : public Calendar {
public:
    std::chrono::year_month_day Today() const override {
        std::chrono::year_month_day day;
        if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && DayOfEpochText(epoch, day)) return day;
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        // Should local time conversion fail, the day falls back to the UTC day.
        if (!localtime_r(&now, &local)) return std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
        return std::chrono::year{local.tm_year + 1900} / std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)} /
               std::chrono::day{static_cast<unsigned>(local.tm_mday)};
    }
};

}  // namespace

const Calendar& SystemCalendar() {
    // A function-local static gives every caller the same instance, created on first use.
    static const SystemDay calendar;
    return calendar;
}

std::string IsoDateText(std::chrono::year_month_day day) {
    // Sixteen bytes hold the ten characters of a four-digit year; snprintf truncates anything
    // longer rather than overrunning.
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                  static_cast<unsigned>(day.day()));
    return text;
}

bool DayOfEpochText(const std::string& text, std::chrono::year_month_day& day) {
    // Capping at 12 digits keeps stoll within range, and digits-only text rules out signs. For
    // example, "86400" gives 1970-01-02.
    if (text.empty() || text.size() > 12 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    const std::chrono::sys_seconds moment{std::chrono::seconds{std::stoll(text)}};
    day = std::chrono::floor<std::chrono::days>(moment);
    return true;
}

}  // namespace redere6
