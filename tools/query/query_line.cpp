#include "tools/query/query_line.hpp"

#include <array>
#include <sstream>
#include <vector>

#include "ui/console.hpp"
#include "ui/query_form.hpp"
#include "ui/scripted_device.hpp"

namespace jizdoplan {

namespace {

constexpr std::uint8_t ENTER = 13;

struct FieldKeys {
    const char* name;
    std::size_t maxKeys;  // a full field ends without Enter
};

constexpr std::array<FieldKeys, 6> FIELDS = {{
    {"origin", 4},
    {"destination", 4},
    {"walking speed", 5},
    {"walking allowance", 3},
    {"hour", 2},
    {"minute", 2},
}};

// Stops the form at its first notice, which always starts with the notice's beep.
struct NoticeRaised {};

class FormProbe : public ScriptedDevice {
public:
    void toneOn(unsigned /*hz*/) override { throw NoticeRaised{}; }
};

}  // namespace

std::variant<Query, RefusedField> parseQueryLine(std::string_view line) {
    std::vector<std::string> entries;
    std::istringstream words{std::string(line)};
    for (std::string word; words >> word;) {
        entries.push_back(word);
    }
    if (entries.size() != FIELDS.size()) {
        return RefusedField{"line", std::to_string(entries.size()) + " fields instead of 6"};
    }

    FormProbe device;
    std::vector<std::size_t> fieldEnds;  // keys typed up to the end of each field
    std::size_t typed = 0;
    for (std::size_t i = 0; i < FIELDS.size(); ++i) {
        // The form's field takes no more keys than it holds; the rest would spill over into
        // the next field.
        if (entries[i].size() > FIELDS[i].maxKeys) {
            return RefusedField{FIELDS[i].name, entries[i]};
        }
        device.type(entries[i]);
        typed += entries[i].size();
        if (entries[i].size() < FIELDS[i].maxKeys) {
            device.typeKey(ENTER);
            ++typed;
        }
        fieldEnds.push_back(typed);
    }

    Console console(device);
    Query query;
    try {
        enterQuery(console, query);
    } catch (const NoticeRaised&) {
        const std::size_t taken = typed - device.keysLeft();
        std::size_t field = 0;
        while (field + 1 < FIELDS.size() && taken > fieldEnds[field]) {
            ++field;
        }
        return RefusedField{FIELDS[field].name, entries[field]};
    }
    return query;
}

}  // namespace jizdoplan
