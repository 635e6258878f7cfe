#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

// What a map shows, read back from its SVG: the stops, the legs of a route and the labels.
namespace jizdoplan::testing {

struct DrawnCircle {
    double x = 0.0;
    double y = 0.0;
    double radius = 0.0;
    std::string classes;
    std::string fill;
    std::string attributes;  // of the stop's group
};

// Calls visit with each line of the SVG that holds `marker`: an element of a stop or of a
// label is drawn on a line of its own, so a large map is read a line at a time.
template <typename Visit>
void forEachLineWith(const std::string& svg, const std::string& marker, const Visit& visit) {
    for (auto at = svg.find(marker); at != std::string::npos; at = svg.find(marker, at + 1)) {
        const auto start = svg.rfind('\n', at) + 1;  // 0 for the first line
        const auto end = svg.find('\n', at);
        visit(svg.substr(start, end == std::string::npos ? std::string::npos : end - start + 1));
        at = end == std::string::npos ? svg.size() : end;
    }
}

// Stop number -> its circle.
inline std::map<int, DrawnCircle> drawnStopCircles(const std::string& svg) {
    static const std::regex stop(
        R"re(<g class="([^"]*)" id="zastavka-(\d+)"([^>]*)><circle cx="([-\d.]+)" cy="([-\d.]+)" r="([\d.]+)" fill="([^"]+)")re");
    std::map<int, DrawnCircle> stops;
    forEachLineWith(svg, "id=\"zastavka-", [&](const std::string& line) {
        for (auto it = std::sregex_iterator(line.begin(), line.end(), stop);
             it != std::sregex_iterator(); ++it) {
            const std::smatch& m = *it;
            stops[std::stoi(m[2])] = {
                std::stod(m[4]), std::stod(m[5]), std::stod(m[6]), m[1], m[7], m[3]};
        }
    });
    return stops;
}

// A stop's label beside its circle, as drawn: where its text starts and its text (escaped).
struct DrawnName {
    int stop = 0;
    double x = 0.0;
    double y = 0.0;  // the baseline
    std::string text;
    bool faded = false;
};

inline std::vector<DrawnName> drawnNames(const std::string& svg) {
    static const std::regex name(
        R"re(<g class="jmeno" data-zastavka="(\d+)"><text x="([-\d.]+)" y="([-\d.]+)" fill="([^"]+)">([^<]*)</text>)re");
    std::vector<DrawnName> names;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), name); it != std::sregex_iterator();
         ++it) {
        const std::smatch& m = *it;
        names.push_back(
            {std::stoi(m[1]), std::stod(m[2]), std::stod(m[3]), m[5], m[4] == "#777777"});
    }
    return names;
}

// The value of a data-NAME="..." attribute in the text, or "" when it has none.
inline std::string dataValue(const std::string& attributes, const std::string& name) {
    std::smatch m;
    const std::regex attribute("data-" + name + "=\"([^\"]*)\"");
    return std::regex_search(attributes, m, attribute) ? m[1].str() : std::string();
}

// A label of a stop as drawn, a name or a route's mark, with its box and its leader.
struct DrawnLabelBox {
    int stop = 0;
    std::string text;
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    std::optional<std::pair<double, double>> leaderFrom, leaderTo;
};

// Every label of the map: a name's box is that of its text (the map's estimate of its width
// at 0.62 em a column, its height the font's), a mark's its frame.
inline std::vector<DrawnLabelBox> drawnLabelBoxes(const std::string& svg, double nameFont = 10.0) {
    static const std::regex label(
        R"re(<g class="(jmeno|znacka)" data-zastavka="(\d+)">(<rect x="([-\d.]+)" y="([-\d.]+)" width="([\d.]+)" height="([\d.]+)"[^>]*/>)?<text x="([-\d.]+)" y="([-\d.]+)"[^>]*>([^<]*)</text>(.*?)</g>\n)re");
    static const std::regex leader(
        R"re(<line class="odkaz" x1="([-\d.]+)" y1="([-\d.]+)" x2="([-\d.]+)" y2="([-\d.]+)")re");
    std::vector<DrawnLabelBox> labels;
    const auto read = [&](const std::string& line) {
        std::smatch m;
        if (!std::regex_search(line, m, label)) {
            return;
        }
        DrawnLabelBox box;
        box.stop = std::stoi(m[2]);
        box.text = m[10];
        if (m[3].matched) {
            box.left = std::stod(m[4]);
            box.top = std::stod(m[5]);
            box.right = box.left + std::stod(m[6]);
            box.bottom = box.top + std::stod(m[7]);
        } else {
            // Columns of the text, escapes and UTF-8 continuation bytes not counted.
            const std::string text = std::regex_replace(m[10].str(), std::regex("&[a-z]+;"), "&");
            const auto columns = std::count_if(text.begin(), text.end(), [](char c) {
                return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
            });
            box.left = std::stod(m[8]);
            box.top = std::stod(m[9]) - nameFont + 2;
            box.right = box.left + static_cast<double>(columns) * 0.62 * nameFont;
            box.bottom = box.top + nameFont;
        }
        std::smatch l;
        const std::string rest = m[11];
        if (std::regex_search(rest, l, leader)) {
            box.leaderFrom = {std::stod(l[1]), std::stod(l[2])};
            box.leaderTo = {std::stod(l[3]), std::stod(l[4])};
        }
        labels.push_back(box);
    };
    // In the order of the document: the marks' group comes before the names'.
    forEachLineWith(svg, "<g class=\"znacka\"", read);
    forEachLineWith(svg, "<g class=\"jmeno\"", read);
    return labels;
}

inline double distanceToBox(const DrawnLabelBox& box, double x, double y) {
    return std::hypot(std::clamp(x, box.left, box.right) - x,
                      std::clamp(y, box.top, box.bottom) - y);
}

// What makes a map's labels misread, one text each: a label that covers another label, a
// leader or a stop, or comes within `clearance` px of another stop's circle; a label without
// a leader that stands nearer to another stop than to its own; a leader that crosses a stop
// or another label. Walked along each leader in half pixels.
inline std::vector<std::string> legibilityFaults(const std::map<int, DrawnCircle>& stops,
                                                 const std::vector<DrawnLabelBox>& labels,
                                                 double clearance = 5.0) {
    std::vector<std::string> faults;
    // Whether the leader passes a point of the area where `hit` holds; none outside the
    // rectangle around it.
    const auto leaderHits = [](const DrawnLabelBox& label, double left, double top, double right,
                               double bottom, const auto& hit) {
        const auto [x1, y1] = *label.leaderFrom;
        const auto [x2, y2] = *label.leaderTo;
        if (std::max(x1, x2) < left || std::min(x1, x2) > right || std::max(y1, y2) < top ||
            std::min(y1, y2) > bottom) {
            return false;
        }
        const int steps = std::max(1, static_cast<int>(std::hypot(x2 - x1, y2 - y1) * 2));
        for (int i = 0; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            if (hit(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t)) {
                return true;
            }
        }
        return false;
    };
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const DrawnLabelBox& a = labels[i];
        const std::string name = "\"" + a.text + "\" of stop " + std::to_string(a.stop);
        const DrawnCircle& home = stops.at(a.stop);
        const double own = distanceToBox(a, home.x, home.y) - home.radius;
        for (const auto& entry : stops) {
            const int number = entry.first;
            const DrawnCircle& stop = entry.second;
            if (number == a.stop) {
                continue;
            }
            const double reach = std::max(clearance, own) + stop.radius;
            const bool far = stop.x < a.left - reach || stop.x > a.right + reach ||
                             stop.y < a.top - reach || stop.y > a.bottom + reach;
            const double gap = far ? reach : distanceToBox(a, stop.x, stop.y) - stop.radius;
            if (gap < clearance) {
                faults.push_back(name + " is " + std::to_string(gap) + " px from stop " +
                                 std::to_string(number));
            } else if (!a.leaderFrom && gap <= own) {
                faults.push_back(name + " stands nearer to stop " + std::to_string(number));
            }
            if (a.leaderFrom &&
                leaderHits(a, stop.x - stop.radius, stop.y - stop.radius, stop.x + stop.radius,
                           stop.y + stop.radius, [&](double x, double y) {
                               return std::hypot(x - stop.x, y - stop.y) < stop.radius;
                           })) {
                faults.push_back("the leader of " + name + " crosses stop " +
                                 std::to_string(number));
            }
        }
        for (std::size_t j = 0; j < labels.size(); ++j) {
            const DrawnLabelBox& b = labels[j];
            if (j == i) {
                continue;
            }
            if (j > i && a.left < b.right && b.left < a.right && a.top < b.bottom &&
                b.top < a.bottom) {
                faults.push_back(name + " covers \"" + b.text + "\"");
            }
            if (b.leaderFrom &&
                leaderHits(b, a.left, a.top, a.right, a.bottom, [&](double x, double y) {
                    return x > a.left && x < a.right && y > a.top && y < a.bottom;
                })) {
                faults.push_back(name + " covers the leader of \"" + b.text + "\"");
            }
        }
    }
    return faults;
}

inline std::vector<std::string> legibilityFaults(const std::string& svg) {
    return legibilityFaults(drawnStopCircles(svg), drawnLabelBoxes(svg));
}

}  // namespace jizdoplan::testing
