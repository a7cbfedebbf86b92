/*
 * Turns calendar fields and text into a count of microseconds since 1970 and back, and tells the
 * current local time from it. Fields are worked out from the count on each call, through whole
 * days and a March-based calendar, so adding and comparing times is plain integer work. The
 * simulated clock is a start moment plus the unscaled time elapsed since an anchor, both kept per
 * World; the wall-clock switch is shared by the whole process.
 */
#include "engine/device/DeviceClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/LaunchSettings.h"

namespace engine {

namespace {
constexpr int64_t kMicros = 1000000;
constexpr int64_t kDayMicros = 86400 * kMicros;

// Days from 1970-01-01 to a civil date, and back (proleptic Gregorian calendar).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Counts years from 1 March, so a leap day is the last day of its year. 2024-01-01 becomes
    // year 2023, era 5, yoe 23, doy 306 and doe 8706, which gives 5 * 146097 + 8706 - 719468 =
    // 19723.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil {
    int year, month, day;
};
Civil CivilFromDays(int64_t z) {
    z += 719468;
    // One era is 400 years, or 146097 days; the shift for negative values makes the division round
    // down, so doe stays within 0..146096.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days passed so far, so that dividing by 365 cannot tip into the next year
    // at a year's end.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp + (mp < 10 ? 3 : -9);
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// Rounds toward negative infinity where C++ division rounds toward zero: FloorDiv(-1, 12) is -1,
// not 0. Moments before 1970 depend on it.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Running past the end of the text counts as a failure; out then holds only the digits read so
// far, so use it only on true.
bool Digits(std::string_view text, size_t at, size_t count, int& out) {
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

bool gWallClock = false;

struct ClockState : WorldModule {
    DateTime start;
    double startUnscaled = 0;
    ClockState() {
        const std::string text = LaunchSettings::Current().clock;
        auto parsed = DateTime::Parse(text.empty() ? DeviceClock::kDefaultStart : text);
        if (!parsed) {
            Log::Error("device clock: expected YYYY-MM-DDTHH:MM:SS, found \"" + text + "\"; starting at " +
                       DeviceClock::kDefaultStart);
            parsed = DateTime::Parse(DeviceClock::kDefaultStart);
        }
        // The launch moment is the start of the process, whenever the clock is first read.
        start = *parsed;
        startUnscaled = 0;
    }
};
}  // namespace

DateTime DateTime::FromFields(int year, int month, int day, int hour, int minute, double second) {
    // Months roll over into years first, so month 13 is January of the next year.
    int64_t m0 = static_cast<int64_t>(month) - 1;
    int64_t y = year + FloorDiv(m0, 12);
    // Month 0 gives m0 = -1, so the year drops by one and m0 becomes 11, December.
    m0 -= FloorDiv(m0, 12) * 12;
    // The day is added to the month's first as a plain count, so day 0 or 32 needs no special
    // case.
    int64_t days = DaysFromCivil(y, m0 + 1, 1) + day - 1;
    int64_t micros = days * kDayMicros + (static_cast<int64_t>(hour) * 3600 + static_cast<int64_t>(minute) * 60) * kMicros +
                     static_cast<int64_t>(std::llround(second * kMicros));
    return DateTime(micros);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    int y, mo, d, h, mi, s;
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    if (!Digits(text, 0, 4, y) || !Digits(text, 5, 2, mo) || !Digits(text, 8, 2, d) || !Digits(text, 11, 2, h) ||
        !Digits(text, 14, 2, mi) || !Digits(text, 17, 2, s))
        return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || s > 59) return std::nullopt;
    DateTime t = FromFields(y, mo, d, h, mi, s);
    // FromFields rolls 31 April over to 1 May, and the changed day gives it away.
    if (t.Day() != d) return std::nullopt;  // 31 April and the like
    return t;
}

std::optional<DateTime> DateTime::ParseTimeOfDay(std::string_view text, const DateTime& day) {
    int h, mi, s;
    if (text.size() != 8 || text[2] != ':' || text[5] != ':') return std::nullopt;
    if (!Digits(text, 0, 2, h) || !Digits(text, 3, 2, mi) || !Digits(text, 6, 2, s)) return std::nullopt;
    if (h > 23 || mi > 59 || s > 59) return std::nullopt;
    return day.Date().AddSeconds(h * 3600.0 + mi * 60.0 + s);
}

int DateTime::Year() const { return CivilFromDays(FloorDiv(micros_, kDayMicros)).year; }
int DateTime::Month() const { return CivilFromDays(FloorDiv(micros_, kDayMicros)).month; }
int DateTime::Day() const { return CivilFromDays(FloorDiv(micros_, kDayMicros)).day; }
// Flooring the day keeps the remainder non-negative: one microsecond before 1970 is day -1, hour
// 23.
int DateTime::Hour() const { return static_cast<int>((micros_ - FloorDiv(micros_, kDayMicros) * kDayMicros) / (3600 * kMicros)); }
int DateTime::Minute() const {
    return static_cast<int>((micros_ - FloorDiv(micros_, 3600 * kMicros) * 3600 * kMicros) / (60 * kMicros));
}
int DateTime::Second() const { return static_cast<int>((micros_ - FloorDiv(micros_, 60 * kMicros) * 60 * kMicros) / kMicros); }
DateTime DateTime::Date() const { return DateTime(FloorDiv(micros_, kDayMicros) * kDayMicros); }

DateTime DateTime::AddSeconds(double seconds) const {
    return DateTime(micros_ + static_cast<int64_t>(std::llround(seconds * kMicros)));
}

double DateTime::SecondsSince(const DateTime& earlier) const {
    return static_cast<double>(micros_ - earlier.micros_) / kMicros;
}

std::string DateTime::ToString() const {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(), Second());
    return text;
}

std::string DateTime::FormatTimeOfDay() const {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", Hour(), Minute(), Second());
    return text;
}

DateTime DeviceClock::Now() {
    // This path needs no World and ignores any moment given to Set.
    if (gWallClock) {
        auto now = std::chrono::system_clock::now();
        std::time_t secs = std::chrono::system_clock::to_time_t(now);
        std::tm local{};
        localtime_r(&secs, &local);
        auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % kMicros;
        return DateTime::FromFields(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                                    local.tm_sec + static_cast<double>(micros) / kMicros);
    }
    auto& state = World::Current().Module<ClockState>();
    return state.start.AddSeconds(Time::unscaledTimeExact - state.startUnscaled);
}

void DeviceClock::Set(const DateTime& now) {
    auto& state = World::Current().Module<ClockState>();
    state.start = now;
    // Both halves move together: set at 90 unscaled seconds and read at 100, the clock shows the
    // given moment plus 10 seconds.
    state.startUnscaled = Time::unscaledTimeExact;
}

void DeviceClock::UseWallClock(bool wallClock) { gWallClock = wallClock; }

}  // namespace engine
