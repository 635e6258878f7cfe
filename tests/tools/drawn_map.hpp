#pragma once

#include <map>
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

// Stop number -> its circle.
inline std::map<int, DrawnCircle> drawnStopCircles(const std::string& svg) {
    static const std::regex stop(
        R"re(<g class="([^"]*)" id="zastavka-(\d+)"([^>]*)><circle cx="([-\d.]+)" cy="([-\d.]+)" r="([\d.]+)" fill="([^"]+)")re");
    std::map<int, DrawnCircle> stops;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), stop); it != std::sregex_iterator();
         ++it) {
        const std::smatch& m = *it;
        stops[std::stoi(m[2])] = {
            std::stod(m[4]), std::stod(m[5]), std::stod(m[6]), m[1], m[7], m[3]};
    }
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

}  // namespace jizdoplan::testing
