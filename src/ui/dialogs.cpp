#include "ui/dialogs.hpp"

#include <array>
#include <span>
#include <string_view>

#include "core/cp852.hpp"
#include "ui/answer_keys.hpp"
#include "ui/popup_place.hpp"
#include "ui/saved_attr_window.hpp"
#include "ui/screen_colours.hpp"

namespace jizdoplan {

namespace {

// Lines of one width each, placed by popupLeftOffset and popupHalfHeight.
struct DialogBox {
    std::span<const std::string_view> lines;
    std::string_view acceptedKeys;
};

constexpr auto RESOLUTION_BLANK = "                                                   "_cp852;
constexpr auto RESOLUTION_TITLE = "                Vyberte rozlišení:                 "_cp852;
constexpr auto RESOLUTION_25 = "                1)  80 sl. / 25 ř.                 "_cp852;
constexpr auto RESOLUTION_25_NOTE = " (Větší písmo, zobrazí se najednou méně informací) "_cp852;
constexpr auto RESOLUTION_50 = "                2)  80 sl. / 50 ř.                 "_cp852;
constexpr auto RESOLUTION_50_NOTE = "           (Menší písmo, je hůře vidět)            "_cp852;
constexpr std::array<std::string_view, 9> RESOLUTION_LINES = {
    RESOLUTION_BLANK, RESOLUTION_TITLE, RESOLUTION_BLANK,   RESOLUTION_25,    RESOLUTION_25_NOTE,
    RESOLUTION_BLANK, RESOLUTION_50,    RESOLUTION_50_NOTE, RESOLUTION_BLANK,
};

constexpr auto CONTINUE_BLANK = "                                     "_cp852;
constexpr auto CONTINUE_QUESTION = "  Pokračovat dalším hledáním? (A/N)  "_cp852;
constexpr std::array<std::string_view, 3> CONTINUE_LINES = {CONTINUE_BLANK, CONTINUE_QUESTION,
                                                            CONTINUE_BLANK};

// Draws the box in yellow on blue in a window of its own and gives the caller's window
// back; the attribute stays yellow on blue.
void drawDialogBox(Console& console, const DialogBox& box, std::uint8_t w, std::uint8_t h) {
    const SavedAttrAndWindow saved(console);
    const int leftOffset = popupLeftOffset(static_cast<int>(box.lines.front().size()));
    const int halfHeight = popupHalfHeight(static_cast<int>(box.lines.size()));
    console.setWindow(w / 2 - leftOffset, h / 2 - halfHeight, w, h / 2 + halfHeight);
    console.setTextBackground(BOX_BACKGROUND);
    console.setTextColor(BOX_TEXT);
    for (std::size_t i = 0; i < box.lines.size(); ++i) {
        console.writeText(box.lines[i]);
        // A line end on the window's bottom row would scroll the box up.
        if (i + 1 < box.lines.size()) {
            console.writeLine();
        }
    }
    saved.restoreWindow(console);
}

// Waits for one of the box's keys and blanks the caller's window (the box included) on
// black; the caller's attribute back. Returns the key.
std::uint8_t takeDialogKey(Console& console, const DialogBox& box,
                           const SavedAttrAndWindow& saved) {
    const std::uint8_t key = readOneOf(console, box.acceptedKeys);
    console.setTextBackground(SCREEN_BACKGROUND);
    console.clearWindow();
    saved.restoreAttr(console);
    return key;
}

constexpr DialogBox RESOLUTION_BOX = {RESOLUTION_LINES, "12"};
constexpr DialogBox CONTINUE_BOX = {CONTINUE_LINES, YES_NO_KEYS};

}  // namespace

std::uint16_t chooseResolution(Console& console, std::uint8_t w, std::uint8_t h) {
    console.clearWindow();
    const SavedAttrAndWindow saved(console);
    drawDialogBox(console, RESOLUTION_BOX, w, h);
    // At start-up a terminal resized meanwhile gets the box drawn anew for its size, on a
    // screen cleared as this one was.
    console.followTerminal([&console, &saved] {
        saved.restoreAttr(console);
        console.clearWindow();
        drawDialogBox(console, RESOLUTION_BOX, static_cast<std::uint8_t>(console.windowRight()),
                      static_cast<std::uint8_t>(console.windowBottom()));
    });
    const std::uint8_t key = takeDialogKey(console, RESOLUTION_BOX, saved);
    console.stopFollowingTerminal();
    console.selectTextMode(key == '1' ? MODE_80X25 : MODE_80X50);
    return console.modeInForce();
}

bool askAnotherSearch(Console& console, std::uint8_t w, std::uint8_t h) {
    const SavedAttrAndWindow saved(console);
    drawDialogBox(console, CONTINUE_BOX, w, h);
    const std::uint8_t key = takeDialogKey(console, CONTINUE_BOX, saved);
    return !meansYes(key);
}

}  // namespace jizdoplan
