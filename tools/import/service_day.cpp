#include "tools/import/service_day.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <set>
#include <unordered_set>

#include "core/shown_bytes.hpp"
#include "tools/import/import_failure.hpp"

namespace jizdoplan {

namespace {

constexpr std::array<const char*, 7> DAY_NAMES = {"pondělí", "úterý",  "středa", "čtvrtek",
                                                  "pátek",   "sobota", "neděle"};
constexpr std::array<const char*, 7> DAY_SHORT = {"po", "út", "st", "čt", "pá", "so", "ne"};

// Monday 0 .. Sunday 6.
std::size_t weekdayOf(int date) {
    const std::chrono::year_month_day day{
        std::chrono::year(date / 10000),
        std::chrono::month(static_cast<unsigned>(date / 100 % 100)),
        std::chrono::day(static_cast<unsigned>(date % 100))};
    const unsigned sundayFirst = std::chrono::weekday(std::chrono::sys_days(day)).c_encoding();
    return (sundayFirst + 6) % 7;
}

// The services of the feed's trips, in the order of their first trips.
std::vector<std::string> servicesInUse(const GtfsFeed& feed) {
    std::vector<std::string> services;
    std::unordered_set<std::string> seen;
    for (const GtfsTrip& trip : feed.trips) {
        if (seen.insert(trip.serviceId).second) {
            services.push_back(trip.serviceId);
        }
    }
    return services;
}

std::string serviceDays(const GtfsFeed& feed, const std::string& service) {
    std::string text;
    for (const GtfsCalendar& calendar : feed.calendars) {
        if (calendar.serviceId != service) {
            continue;
        }
        std::string days;
        for (std::size_t day = 0; day < DAY_SHORT.size(); ++day) {
            if (calendar.runsOn[day]) {
                days += (days.empty() ? "" : " ") + std::string(DAY_SHORT[day]);
            }
        }
        text += (text.empty() ? "" : "; ") + std::to_string(calendar.startDate) + "–" +
                std::to_string(calendar.endDate) + " " + (days.empty() ? "žádný den" : days);
    }
    int added = 0;
    int removed = 0;
    int first = 0;
    int last = 0;
    for (const GtfsCalendarDate& date : feed.calendarDates) {
        if (date.serviceId == service) {
            (date.added ? added : removed) += 1;
            first = first == 0 ? date.date : std::min(first, date.date);
            last = std::max(last, date.date);
        }
    }
    if (added + removed > 0) {
        text += (text.empty() ? "" : "; ") + std::string("výjimky ") + std::to_string(first) + "–" +
                std::to_string(last) + ": přidáno dní " + std::to_string(added) + ", ubráno " +
                std::to_string(removed);
    }
    return text.empty() ? "v kalendáři chybí" : text;
}

// The first and the last day that calendar.txt or calendar_dates.txt names.
std::string coveredRange(const GtfsFeed& feed) {
    int first = 0;
    int last = 0;
    const auto take = [&](int from, int to) {
        first = first == 0 ? from : std::min(first, from);
        last = std::max(last, to);
    };
    for (const GtfsCalendar& calendar : feed.calendars) {
        take(calendar.startDate, calendar.endDate);
    }
    for (const GtfsCalendarDate& date : feed.calendarDates) {
        if (date.added) {
            take(date.date, date.date);
        }
    }
    return first == 0 ? "neobsahuje žádný den"
                      : "platí od " + std::to_string(first) + " do " + std::to_string(last);
}

std::set<std::string> servicesOn(const GtfsFeed& feed, int date) {
    std::set<std::string> services;
    const std::size_t weekday = weekdayOf(date);
    for (const GtfsCalendar& calendar : feed.calendars) {
        if (calendar.startDate <= date && date <= calendar.endDate && calendar.runsOn[weekday]) {
            services.insert(calendar.serviceId);
        }
    }
    for (const GtfsCalendarDate& exception : feed.calendarDates) {
        if (exception.date == date) {
            if (exception.added) {
                services.insert(exception.serviceId);
            } else {
                services.erase(exception.serviceId);
            }
        }
    }
    return services;
}

std::string joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        text += (text.empty() ? "" : ", ") + shownBytes(item);
    }
    return text;
}

}  // namespace

ServiceDay chooseServiceDay(const GtfsFeed& feed, std::optional<int> date) {
    ServiceDay day;
    std::vector<std::string> running;
    if (!date) {
        const std::vector<std::string> services = servicesInUse(feed);
        if (services.size() > 1) {
            std::string list;
            for (const std::string& service : services) {
                list += "\n  služba " + shownBytes(service) + ": " + serviceDays(feed, service);
            }
            refuseFeed("jízdní řád má " + std::to_string(services.size()) +
                       (services.size() < 5 ? " služby" : " služeb") +
                       " s různými dny; zvolte den volbou --date RRRRMMDD:" + list);
        }
        running = services;
        day.description = "všechny spoje";
    } else {
        const std::set<std::string> services = servicesOn(feed, *date);
        for (const std::string& service : servicesInUse(feed)) {
            if (services.contains(service)) {
                running.push_back(service);
            }
        }
        if (running.empty()) {
            refuseFeed("v den " + std::to_string(*date) + " nejede žádný spoj; jízdní řád " +
                       coveredRange(feed));
        }
        day.description = "den " + std::to_string(*date) + " (" + DAY_NAMES[weekdayOf(*date)] + ")";
    }
    day.description +=
        ", " + std::string(running.size() == 1 ? "služba " : "služby ") + joined(running);
    const std::unordered_set<std::string> runs(running.begin(), running.end());
    bool anyCalls = false;
    for (const GtfsTrip& trip : feed.trips) {
        day.tripRuns.push_back(runs.contains(trip.serviceId));
        anyCalls = anyCalls || (day.tripRuns.back() && !trip.stopTimes.empty());
    }
    if (!anyCalls) {
        refuseFeed((date ? "v den " + std::to_string(*date) : std::string("v jízdním řádu")) +
                   " nejede žádný spoj, který by někde zastavil; jízdní řád " + coveredRange(feed));
    }
    return day;
}

}  // namespace jizdoplan
