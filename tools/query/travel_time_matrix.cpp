#include "tools/query/travel_time_matrix.hpp"

#include "network/network.hpp"

namespace jizdoplan {

std::string travelTimeMatrix(QuerySession& session, const Query& traveller) {
    std::string csv = "stop";
    for (int stop = 1; stop <= MAX_STOPS; ++stop) {
        csv += ',';
        csv += std::to_string(stop);
    }
    csv += "\n";
    Query query = traveller;
    for (int origin = 1; origin <= MAX_STOPS; ++origin) {
        csv += std::to_string(origin);
        query.origin = static_cast<std::uint8_t>(origin);
        for (int destination = 1; destination <= MAX_STOPS; ++destination) {
            query.destination = static_cast<std::uint8_t>(destination);
            csv += ",";
            if (const auto total = session.totalMinutes(query)) {
                csv += std::to_string(*total);
            }
        }
        csv += "\n";
    }
    return csv;
}

}  // namespace jizdoplan
