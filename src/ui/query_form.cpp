#include "ui/query_form.hpp"

#include <array>
#include <cmath>

#include "core/day_minutes.hpp"
#include "ui/cp852.hpp"

namespace jizdoplan {

namespace {

constexpr std::uint8_t ENTER = 13;
constexpr std::uint8_t FRAME_TOP_LEFT = 218;
constexpr std::uint8_t FRAME_TOP_RIGHT = 191;
constexpr std::uint8_t FRAME_BOTTOM_LEFT = 192;
constexpr std::uint8_t FRAME_BOTTOM_RIGHT = 217;
constexpr std::uint8_t FRAME_HORIZONTAL = 196;
constexpr std::uint8_t FRAME_VERTICAL = 179;

constexpr std::uint8_t LOWEST_STOP = 1;
constexpr std::uint8_t HIGHEST_STOP = 60;
constexpr double FASTEST_WALK = 30.0;  // metres per second, not included
constexpr std::uint16_t LONGEST_WALK = 999;
constexpr std::uint16_t LAST_HOUR = 23;
constexpr std::uint16_t LAST_MINUTE = 59;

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

// In the order of entry; the allowance on the form's third row comes before the time on
// its second.
enum FieldOrder : std::size_t { BOARDING, ALIGHTING, SPEED, ALLOWANCE, HOUR, MINUTE, FIELD_COUNT };

using FormFields = std::array<FormField, FIELD_COUNT>;

constexpr FormFields FORM_FIELDS = {{
    {BOARDING_LABEL, 5, 4, false, InputErrorKind::stopNumber},
    {ALIGHTING_LABEL, 5, 4, false, InputErrorKind::stopNumber},
    {SPEED_LABEL, 7, 5, true, InputErrorKind::walkSpeed},
    {ALLOWANCE_LABEL, 4, 3, false, InputErrorKind::walkAllowance},
    {HOUR_LABEL, 3, 2, false, InputErrorKind::hour},
    {MINUTE_LABEL, 3, 2, false, InputErrorKind::minute},
}};

constexpr std::size_t LONGEST_ENTRY = 5;
using EntryBuffer = std::array<char, LONGEST_ENTRY>;

bool isDigit(std::uint8_t key) { return key >= '0' && key <= '9'; }
bool isSeparator(std::uint8_t key) { return key == ',' || key == '.'; }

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
    writeLabel(console, fields[BOARDING]);
    console.gotoXY(middle, console.whereY());
    writeLabel(console, fields[ALIGHTING]);

    console.gotoXY(w, console.whereY());
    writeLabel(console, fields[SPEED]);
    console.writeText(SPEED_UNIT);
    console.gotoXY(middle, console.whereY());
    writeLabel(console, fields[HOUR]);
    writeLabel(console, fields[MINUTE]);
    console.writeText(HOUR_UNIT);

    console.gotoXY(w, console.whereY());
    writeLabel(console, fields[ALLOWANCE]);
    console.writeText(ALLOWANCE_UNIT);

    console.gotoXY(w, console.whereY());
    console.writeChar(FRAME_VERTICAL);
    console.writeChar(FRAME_BOTTOM_LEFT);
    writeHorizontalFrame(console, w);
    console.writeChar(FRAME_BOTTOM_RIGHT);
    return static_cast<std::uint8_t>(console.whereY());
}

// One attempt: echoes every key; false as soon as a key that the field does not take is
// typed, true when Enter ends the entry or the field is full.
bool readAttempt(Console& console, const FormField& field, EntryBuffer& buffer) {
    buffer.fill(' ');
    for (std::uint8_t p = 0;; ++p) {
        const std::uint8_t key = console.readKey();
        buffer[p] = static_cast<char>(key);
        console.writeChar(key);
        if (key == ENTER) {
            return true;
        }
        if (!isDigit(key) && !(field.takesSeparators && isSeparator(key))) {
            return false;
        }
        if (p + 1 == field.maxKeys) {
            return true;
        }
    }
}

// The entry up to the first blank or Enter.
std::string_view entryOf(const EntryBuffer& buffer, const FormField& field) {
    std::size_t length = 0;
    while (length < field.maxKeys && buffer[length] != ' ' &&
           buffer[length] != static_cast<char>(ENTER)) {
        ++length;
    }
    return {buffer.data(), length};
}

// Takes the field until an entry that begins with a digit passes accept (which converts
// it and keeps the value); every failure raises the field's notice and a fresh attempt.
template <class Accept>
void takeField(Console& console, const FormField& field, std::uint8_t w, std::uint8_t h,
               Accept accept) {
    console.setWindow(field.column, field.row, field.column + field.windowWidth - 1, field.row);
    console.clearWindow();
    for (;;) {
        EntryBuffer buffer;
        if (readAttempt(console, field, buffer) && isDigit(static_cast<std::uint8_t>(buffer[0])) &&
            accept(entryOf(buffer, field))) {
            return;
        }
        // The notice leaves the key that closed it waiting: the next attempt reads it first.
        showInputError(console, field.notice, w, h);
    }
}

std::uint16_t takeWholeNumber(Console& console, const FormField& field, std::uint8_t w,
                              std::uint8_t h, std::uint16_t lowest, std::uint16_t highest) {
    std::uint16_t value = 0;
    takeField(console, field, w, h, [&](std::string_view entry) {
        value = wholeNumberValue(entry);
        return value >= lowest && value <= highest;
    });
    return value;
}

double takeWalkSpeed(Console& console, const FormField& field, std::uint8_t w, std::uint8_t h) {
    double speed = 0.0;
    takeField(console, field, w, h, [&](std::string_view entry) {
        speed = walkSpeedValue(entry);
        return speed > 0.0 && speed < FASTEST_WALK;
    });
    return speed;
}

}  // namespace

std::uint16_t wholeNumberValue(std::string_view digits) {
    std::uint16_t value = 0;
    for (const char digit : digits) {
        value = static_cast<std::uint16_t>(value * 10 + (digit - '0'));
    }
    return value;
}

double walkSpeedValue(std::string_view entry) {
    double value = 0.0;
    int k = 1;
    bool separatorSeen = false;
    for (const char ch : entry) {
        const auto key = static_cast<std::uint8_t>(ch);
        if (isSeparator(key)) {
            separatorSeen = true;
        } else if (!separatorSeen) {
            value = value * 10 + (key - '0');
        } else {
            value = value + (key - '0') / std::exp(k * std::log(10.0));
            ++k;
        }
    }
    return value;
}

void enterQuery(Console& console, Query& query) {
    console.setTextBackground(BLACK);
    console.clearWindow();
    const auto w = static_cast<std::uint8_t>(console.windowRight());
    const auto h = static_cast<std::uint8_t>(console.windowBottom());

    FormFields fields = FORM_FIELDS;
    const std::uint8_t rowAfterForm = drawForm(console, fields, w);
    console.setTextBackground(BLUE);

    query.origin = static_cast<std::uint8_t>(
        takeWholeNumber(console, fields[BOARDING], w, h, LOWEST_STOP, HIGHEST_STOP));
    query.destination = static_cast<std::uint8_t>(
        takeWholeNumber(console, fields[ALIGHTING], w, h, LOWEST_STOP, HIGHEST_STOP));
    query.walkSpeed = takeWalkSpeed(console, fields[SPEED], w, h);
    query.walkAllowance = takeWholeNumber(console, fields[ALLOWANCE], w, h, 0, LONGEST_WALK);
    const std::uint16_t hour = takeWholeNumber(console, fields[HOUR], w, h, 0, LAST_HOUR);
    const std::uint16_t minute = takeWholeNumber(console, fields[MINUTE], w, h, 0, LAST_MINUTE);
    query.departure = static_cast<std::uint16_t>(hour * MINUTES_PER_HOUR + minute);

    console.setWindow(1, rowAfterForm, w, h);
    console.setTextBackground(BLACK);
}

}  // namespace jizdoplan
