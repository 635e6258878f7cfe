#include "ui/query_form.hpp"

#include <array>
#include <variant>

#include "core/cp852.hpp"
#include "core/stop_finder.hpp"
#include "core/text_columns.hpp"
#include "ui/frame_characters.hpp"
#include "ui/screen_colours.hpp"
#include "ui/stop_search_box.hpp"

namespace jizdoplan {

namespace {

constexpr auto BOARDING_LABEL = " Nástupní zastávka: "_cp852;
constexpr auto ALIGHTING_LABEL = "Výstupní zastávka: "_cp852;
// Each of these begins with the frame's right side of the row above: that character fills
// the last column, so the cursor wraps to the next row where the left side follows.
constexpr auto SPEED_LABEL = "││ Vaše rychlost chůze: "_cp852;
constexpr auto ALLOWANCE_LABEL = "││ Maximálně jste ochoten jít pěšky "_cp852;
constexpr auto HOUR_LABEL = "Čas nástupu: "_cp852;
constexpr auto MINUTE_LABEL = "   :"_cp852;
// The blanks before the units hold the input windows of the field written just before.
constexpr auto SPEED_UNIT = "       m/s"_cp852;
constexpr auto HOUR_UNIT = "    hodin."_cp852;
constexpr auto ALLOWANCE_UNIT = "    minut."_cp852;

using FormFields = std::array<FormField, QUERY_FIELD_COUNT>;

// In the order of entry.
constexpr FormFields FORM_FIELDS = {{
    {BOARDING_LABEL, InputErrorKind::stopNumber},
    {ALIGHTING_LABEL, InputErrorKind::stopNumber},
    {SPEED_LABEL, InputErrorKind::walkSpeed},
    {ALLOWANCE_LABEL, InputErrorKind::walkAllowance},
    {HOUR_LABEL, InputErrorKind::hour},
    {MINUTE_LABEL, InputErrorKind::minute},
}};

using EntryBuffer = std::array<char, LONGEST_ENTRY>;

void writeLabel(Console& console, FormField& field) {
    console.writeText(field.label);
    field.column = static_cast<std::uint8_t>(console.whereX());
    field.row = static_cast<std::uint8_t>(console.whereY());
}

void writeHorizontalFrame(Console& console, std::uint8_t w) {
    for (int i = 0; i < w - 2; ++i) {
        console.writeChar(FRAME_HORIZONTAL);
    }
}

// Returns rowAfterForm.
std::uint8_t drawForm(Console& console, FormFields& fields, std::uint8_t w) {
    const int middle = w / 2;
    console.writeChar(FRAME_TOP_LEFT);
    writeHorizontalFrame(console, w);
    console.writeChar(FRAME_TOP_RIGHT);

    console.writeChar(FRAME_VERTICAL);
    writeLabel(console, fields[ORIGIN]);
    console.gotoXY(middle, console.whereY());
    writeLabel(console, fields[DESTINATION]);

    console.gotoXY(w, console.whereY());
    writeLabel(console, fields[WALK_SPEED]);
    console.writeText(SPEED_UNIT);
    console.gotoXY(middle, console.whereY());
    writeLabel(console, fields[HOUR]);
    writeLabel(console, fields[MINUTE]);
    console.writeText(HOUR_UNIT);

    console.gotoXY(w, console.whereY());
    writeLabel(console, fields[WALK_ALLOWANCE]);
    console.writeText(ALLOWANCE_UNIT);

    console.gotoXY(w, console.whereY());
    console.writeChar(FRAME_VERTICAL);
    console.writeChar(FRAME_BOTTOM_LEFT);
    writeHorizontalFrame(console, w);
    console.writeChar(FRAME_BOTTOM_RIGHT);
    return static_cast<std::uint8_t>(console.whereY());
}

// How an attempt at an entry ends.
enum class AttemptEnd : std::uint8_t {
    entry,       // Enter, or the field full: the entry's keys are in the buffer
    refused,     // a key that the field does not take
    nameSearch,  // a letter first in a stop field of a network with names
};

// One attempt: echoes every key; refused as soon as a key that the field does not take is
// typed, an entry when Enter ends it or the field is full, with the entry's keys in buffer
// and their count in length. With names to search, a letter as the first key of a stop
// field starts a name search instead (the letter stays in buffer[0]).
AttemptEnd readAttempt(Console& console, QueryField field, bool namesSearched, EntryBuffer& buffer,
                       std::size_t& length) {
    for (std::size_t p = 0;; ++p) {
        const bool scanCode =
            console.scanCodeNext();  // the second key of a key without a character
        const std::uint8_t key = console.readKey();
        buffer[p] = static_cast<char>(key);
        console.writeChar(key);
        switch (stepOfKey(field, p, key)) {
            case KeyStep::taken:
                break;
            case KeyStep::entryFull:
                length = p + 1;
                return AttemptEnd::entry;
            case KeyStep::entryEnded:
                length = p;
                return AttemptEnd::entry;
            case KeyStep::refused:
                return namesSearched && p == 0 && !scanCode && isNameLetter(key)
                           ? AttemptEnd::nameSearch
                           : AttemptEnd::refused;
        }
    }
}

// What a stop field's name search needs: the names, the network's highest stop, and where
// the field's row ends (the alighting stop's label for the boarding stop, the frame).
struct NameSearchRoom {
    const StopFinder& finder;
    const StopNames& names;
    std::uint16_t highestStop;
};

// The last column that a stop's typed name may take: one blank before what follows on the
// row, as for the name of an accepted stop.
int lastNameColumn(QueryField field, std::uint8_t w) { return (field == ORIGIN ? w / 2 : w) - 2; }

// Takes the field until an entry is accepted; every refusal raises the field's notice and a
// fresh attempt. A stop found by its name is taken as if its number had been typed.
EntryValue takeField(Console& console, const FormFields& fields, QueryField field, std::uint8_t w,
                     std::uint8_t h, const NameSearchRoom& room) {
    const FormField& form = fields[field];
    const bool namesSearched = (field == ORIGIN || field == DESTINATION) && !room.finder.empty();
    console.setWindow(form.column, form.row, form.column + FIELD_RULES[field].windowWidth - 1,
                      form.row);
    console.clearWindow();
    for (;;) {
        EntryBuffer buffer;
        std::size_t length = 0;
        const AttemptEnd end = readAttempt(console, field, namesSearched, buffer, length);
        if (end == AttemptEnd::nameSearch) {
            const auto stop = searchStopByName(
                console, room.finder, room.names, {form.column, form.row, lastNameColumn(field, w)},
                static_cast<std::uint8_t>(buffer[0]), room.highestStop);
            console.clearWindow();  // the field as at the start of an attempt
            if (stop) {
                console.writeInt(*stop);
                return EntryValue{*stop};
            }
            continue;
        }
        if (end == AttemptEnd::entry) {
            const EntryOutcome outcome =
                valueOfEntry(field, {buffer.data(), length}, room.highestStop);
            if (const auto* value = std::get_if<EntryValue>(&outcome)) {
                return *value;
            }
        }
        // The notice leaves the key that closed it waiting: the next attempt reads it first.
        showInputError(console, form.notice, w, h, room.highestStop);
    }
}

// The name of the stop just accepted, after its input window: from one blank after the
// window to one blank before what follows on the row (the alighting stop's label, the
// frame), cut short where it needs more room, in the form's colours.
void showStopName(Console& console, const FormField& form, QueryField field, std::uint8_t w,
                  const std::string& name) {
    const int first = form.column + FIELD_RULES[field].windowWidth + 1;
    const int last = lastNameColumn(field, w);
    if (name.empty() || last < first) {
        return;
    }
    // One column more than the name may take, so that the cursor never wraps the row away.
    console.setWindow(first, form.row, last + 1, form.row);
    console.setTextBackground(FORM_LABEL_BACKGROUND);
    console.writeUtf8(fitToColumns(name, last - first + 1));
    console.setTextBackground(FIELD_BACKGROUND);
}

}  // namespace

void enterQuery(Console& console, Query& query, const StopNames& names, std::uint16_t highestStop) {
    console.setTextBackground(FORM_LABEL_BACKGROUND);
    console.clearWindow();
    const auto w = static_cast<std::uint8_t>(console.windowRight());
    const auto h = static_cast<std::uint8_t>(console.windowBottom());

    FormFields fields = FORM_FIELDS;
    const std::uint8_t rowAfterForm = drawForm(console, fields, w);
    console.setTextBackground(FIELD_BACKGROUND);

    const StopFinder finder(names, highestStop);
    const NameSearchRoom room{finder, names, highestStop};
    std::array<EntryValue, QUERY_FIELD_COUNT> entries;
    for (std::size_t field = 0; field < QUERY_FIELD_COUNT; ++field) {
        const auto queryField = static_cast<QueryField>(field);
        entries[field] = takeField(console, fields, queryField, w, h, room);
        if (queryField == ORIGIN || queryField == DESTINATION) {
            showStopName(console, fields[field], queryField, w,
                         names.of(std::get<std::uint16_t>(entries[field])));
        }
    }
    query = queryOf(entries);

    console.setWindow(1, rowAfterForm, w, h);
    console.setTextBackground(SCREEN_BACKGROUND);
}

}  // namespace jizdoplan
