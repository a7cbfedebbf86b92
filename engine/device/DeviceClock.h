#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A local date and time (no time zone), to the microsecond.
class DateTime {
public:
    DateTime() = default;
    // Out-of-range fields roll over (day 32 is the next month's first), as date arithmetic wants.
    static DateTime FromFields(int year, int month, int day, int hour = 0, int minute = 0, double second = 0);
    // "YYYY-MM-DDTHH:MM:SS"; nothing for any other text or an impossible date.
    static std::optional<DateTime> Parse(std::string_view text);
    // "HH:mm:ss" as that time on the date of `day`; nothing for other text.
    static std::optional<DateTime> ParseTimeOfDay(std::string_view text, const DateTime& day);

    int Year() const;
    int Month() const;  // 1..12
    int Day() const;    // 1..31
    int Hour() const;
    int Minute() const;
    int Second() const;
    DateTime Date() const;  // midnight of this day

    DateTime AddSeconds(double seconds) const;
    // Seconds from `earlier` to this one (negative when `earlier` is later).
    double SecondsSince(const DateTime& earlier) const;

    std::string ToString() const;         // "YYYY-MM-DDTHH:MM:SS"
    std::string FormatTimeOfDay() const;  // "HH:mm:ss"

    auto operator<=>(const DateTime&) const = default;

private:
    explicit DateTime(int64_t micros) : micros_(micros) {}
    int64_t micros_ = 0;  // since 1970-01-01T00:00:00
};

// The device's local clock. In the window it is the wall clock; headless it starts at a set
// moment (mia-sim --clock, else a fixed default) and advances with the unscaled simulated time,
// so a run replays the same dates.
class DeviceClock {
public:
    static constexpr const char* kDefaultStart = "2024-01-01T12:00:00";

    static DateTime Now();
    // Headless: the clock reads `now` at this moment and advances from there.
    static void Set(const DateTime& now);
    // The window backend switches to the wall clock for the whole process.
    static void UseWallClock(bool wallClock);
};

}  // namespace engine
