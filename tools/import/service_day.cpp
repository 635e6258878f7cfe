/*
 * Decides which trips of the feed run on the imported day. With a date, calendar ranges and
 * weekdays give the services and the dated exceptions then correct them; without one, the feed is
 * taken whole, provided that its trips use no more than one service. The outcome is one flag for
 * each trip plus texts for the report. The remaining functions serve the refusals, which tell the
 * user what days each service has or what range the timetable covers, so that a fitting date can
 * be chosen.
 */
#include "tools/import/service_day.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <set>
#include <unordered_map>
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
    // A date is one number, YYYYMMDD: 20240229 splits into 20240229 / 10000 = 2024, 202402 % 100 =
    // 2 and 20240229 % 100 = 29.
    const std::chrono::year_month_day day{
        std::chrono::year(date / 10000),
        std::chrono::month(static_cast<unsigned>(date / 100 % 100)),
        std::chrono::day(static_cast<unsigned>(date % 100))};
    const unsigned sundayFirst = std::chrono::weekday(std::chrono::sys_days(day)).c_encoding();
    // Moves the week's start from Sunday to Monday: Sunday 0 becomes 6, Monday 1 becomes 0. The
    // result indexes both DAY_NAMES and a calendar's runsOn.
    return (sundayFirst + 6) % 7;
}

// The services of the feed's trips, in the order of their first trips.
std::vector<std::string> servicesInUse(const GtfsFeed& feed) {
    std::vector<std::string> services;
    std::unordered_set<std::string> seen;
    for (const GtfsTrip& trip : feed.trips) {
        // insert tells whether the id is new, so the set finds repeats while the vector keeps the
        // order.
        if (seen.insert(trip.serviceId).second) {
            services.push_back(trip.serviceId);
        }
    }
    return services;
}

// What the calendar says of one service, gathered in one pass over it.
struct ServiceCalendar {
    // Pointers into the feed's own calendars, so the feed must outlive this and stay unchanged.
    std::vector<const GtfsCalendar*> calendars;
    int added = 0;  // days of calendar_dates.txt
    int removed = 0;
    // The range of the exceptions' dates, added and removed alike; 0 means none yet, which no real
    // date equals.
    int first = 0;
    int last = 0;
};

std::unordered_map<std::string, ServiceCalendar> serviceCalendars(const GtfsFeed& feed) {
    std::unordered_map<std::string, ServiceCalendar> services;
    for (const GtfsCalendar& calendar : feed.calendars) {
        services[calendar.serviceId].calendars.push_back(&calendar);
    }
    for (const GtfsCalendarDate& date : feed.calendarDates) {
        ServiceCalendar& service = services[date.serviceId];
        (date.added ? service.added : service.removed) += 1;
        // The lowest date needs the test for 0, as std::min would otherwise keep the 0; the
        // highest does not.
        service.first = service.first == 0 ? date.date : std::min(service.first, date.date);
        service.last = std::max(service.last, date.date);
    }
    return services;
}

// Describes one service for the list in a refusal: each calendar's range and weekdays, then a
// summary of the exceptions. An empty record, as for a service that no calendar file mentions,
// yields the text that it is missing there.
std::string serviceDays(const ServiceCalendar& service) {
    std::string text;
    for (const GtfsCalendar* calendar : service.calendars) {
        std::string days;
        for (std::size_t day = 0; day < DAY_SHORT.size(); ++day) {
            if (calendar->runsOn[day]) {
                days += (days.empty() ? "" : " ") + std::string(DAY_SHORT[day]);
            }
        }
        text += (text.empty() ? "" : "; ") + std::to_string(calendar->startDate) + "–" +
                std::to_string(calendar->endDate) + " " + (days.empty() ? "žádný den" : days);
    }
    if (service.added + service.removed > 0) {
        text += (text.empty() ? "" : "; ") + std::string("výjimky ") +
                std::to_string(service.first) + "–" + std::to_string(service.last) +
                ": přidáno dní " + std::to_string(service.added) + ", ubráno " +
                std::to_string(service.removed);
    }
    return text.empty() ? "v kalendáři chybí" : text;
}

// As a count of days, a date can be compared and stepped across the ends of months and years,
// which the YYYYMMDD number cannot.
std::chrono::sys_days dayOf(int date) {
    return std::chrono::sys_days(
        std::chrono::year_month_day{std::chrono::year(date / 10000),
                                    std::chrono::month(static_cast<unsigned>(date / 100 % 100)),
                                    std::chrono::day(static_cast<unsigned>(date % 100))});
}

int dateOf(std::chrono::sys_days day) {
    const std::chrono::year_month_day date(day);
    return static_cast<int>(date.year()) * 10000 + static_cast<int>(unsigned(date.month())) * 100 +
           static_cast<int>(unsigned(date.day()));
}

// The first and the last day on which some service runs: a day of calendar.txt's range and
// weekdays that calendar_dates.txt does not take away from its service, or a day that
// calendar_dates.txt adds. Each calendar is walked from either end only past the days
// taken away from it, so a long range costs no more than its exceptions.
std::string coveredRange(const GtfsFeed& feed) {
    std::unordered_set<std::string> removed;  // service id, a zero byte, the date
    for (const GtfsCalendarDate& date : feed.calendarDates) {
        if (!date.added) {
            // The zero byte keeps the id and the date apart, so that an id ending in digits cannot
            // run into the date. The lookup in `runs` must build the key the same way.
            removed.insert(date.serviceId + '\0' + std::to_string(date.date));
        }
    }
    int first = 0;
    int last = 0;
    const auto take = [&](int date) {
        first = first == 0 ? date : std::min(first, date);
        last = std::max(last, date);
    };
    for (const GtfsCalendar& calendar : feed.calendars) {
        const auto runs = [&](std::chrono::sys_days day) {
            const int date = dateOf(day);
            return calendar.runsOn[weekdayOf(date)] &&
                   !removed.contains(calendar.serviceId + '\0' + std::to_string(date));
        };
        // A calendar without weekdays would be walked through to its end for nothing.
        if (std::none_of(calendar.runsOn.begin(), calendar.runsOn.end(),
                         [](bool runsOn) { return runsOn; })) {
            continue;
        }
        const std::chrono::sys_days start = dayOf(calendar.startDate);
        const std::chrono::sys_days end = dayOf(calendar.endDate);
        std::chrono::sys_days day = start;
        // Also ends at once when the calendar's end lies before its start; the test below then
        // skips it.
        while (day <= end && !runs(day)) {
            day += std::chrono::days(1);
        }
        if (day > end) {
            continue;
        }
        take(dateOf(day));
        // Needs no bound: the walk forward has found a running day in the range, so the walk back
        // stops there at the latest.
        for (day = end; !runs(day);) {
            day -= std::chrono::days(1);
        }
        take(dateOf(day));
    }
    // Added days count even outside any calendar's range, and for services that have no calendar
    // at all.
    for (const GtfsCalendarDate& date : feed.calendarDates) {
        if (date.added) {
            take(date.date);
        }
    }
    return first == 0 ? "nemá žádný den se spoji"
                      : "má spoje od " + std::to_string(first) + " do " + std::to_string(last);
}

// The calendars come first and the exceptions after them, since an exception must be able to take
// away a service that its calendar has put in. Erasing a service that is not there does nothing.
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

// Refuses rather than guesses: several services without a date, a date on which no trip's service
// runs, and a day whose trips have no stop times each end in refuseFeed.
ServiceDay chooseServiceDay(const GtfsFeed& feed, std::optional<int> date) {
    ServiceDay day;
    std::vector<std::string> running;
    if (!date) {
        const std::vector<std::string> services = servicesInUse(feed);
        // A single service leaves nothing to choose, so its calendar is not looked at and its
        // trips are all taken. A feed without trips passes here too and is refused at the end for
        // having no calls.
        if (services.size() > 1) {
            const auto calendars = serviceCalendars(feed);
            std::string list;
            for (const std::string& service : services) {
                const auto found = calendars.find(service);
                list += "\n  služba " + shownBytes(service) + ": " +
                        serviceDays(found == calendars.end() ? ServiceCalendar{} : found->second);
            }
            // Czech has one plural form for two to four and another from five up; one service does
            // not get here.
            refuseFeed("jízdní řád má " + std::to_string(services.size()) +
                       (services.size() < 5 ? " služby" : " služeb") +
                       " s různými dny; zvolte den volbou --date RRRRMMDD:" + list);
        }
        running = services;
        day.description = "všechny spoje";
    } else {
        const std::set<std::string> services = servicesOn(feed, *date);
        // Goes through the trips' services and not the day's set, which drops services without
        // trips and keeps the feed's order in the report.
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
    // Copied before the services are appended below, so dayText stays the short form, the day
    // alone.
    day.dayText = day.description;
    day.services = running.size();
    day.description +=
        ", " + std::string(running.size() == 1 ? "služba " : "služby ") + joined(running);
    const std::unordered_set<std::string> runs(running.begin(), running.end());
    bool anyCalls = false;
    for (const GtfsTrip& trip : feed.trips) {
        // One flag for each trip in the feed's order, so an index into feed.trips serves here as
        // well.
        day.tripRuns.push_back(runs.contains(trip.serviceId));
        anyCalls = anyCalls || (day.tripRuns.back() && !trip.stopTimes.empty());
    }
    // A service may run on the day while its trips have no stop times; such a day would give a
    // network without a single ride.
    if (!anyCalls) {
        refuseFeed((date ? "v den " + std::to_string(*date) : std::string("v jízdním řádu")) +
                   " nejede žádný spoj, který by někde zastavil; jízdní řád " + coveredRange(feed));
    }
    return day;
}

}  // namespace jizdoplan
