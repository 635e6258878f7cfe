#include "ui/notices.hpp"

#include <array>
#include <string_view>

#include "ui/cp852.hpp"
#include "ui/saved_attr_window.hpp"

namespace jizdoplan {

namespace {

constexpr unsigned BEEP_HZ = 500;
constexpr unsigned BEEP_MS = 20;

// A notice's text: the words, then (when limit is not 0) the limit and "!".
struct Notice {
    int leftOffset;  // K: the notice starts at column W div 2 - K
    std::string_view text;
    int limit;
};

constexpr auto STOP_TEXT = "Číslo zastávky může být jen přirozené číslo od 1 do "_cp852;
constexpr auto SPEED_TEXT = "Rychlost chůze může být jen kladné reálné číslo menší než "_cp852;
constexpr auto ALLOWANCE_TEXT =
    "Čas maximální doby chůze může být jen celé nezáporné číslo do 999!"_cp852;
constexpr auto HOUR_TEXT = "Hodina smí být jen celé číslo od 0 do 23!"_cp852;
constexpr auto MINUTE_TEXT = "Minuty smí být jen celé číslo od 0 do 59!"_cp852;
constexpr auto NO_ROUTE_TEXT = "Cesta podle vašich požadavků neexistuje!"_cp852;

// Indexed by InputErrorKind.
constexpr std::array<Notice, 5> INPUT_NOTICES = {{
    {28, STOP_TEXT, 60},
    {31, SPEED_TEXT, 30},
    {33, ALLOWANCE_TEXT, 0},
    {22, HOUR_TEXT, 0},
    {22, MINUTE_TEXT, 0},
}};
constexpr Notice NO_ROUTE_NOTICE = {20, NO_ROUTE_TEXT, 0};

enum class NoticeWait { leaveKeyWaiting, takeKey };

void showNotice(Console& console, const Notice& notice, NoticeWait wait, std::uint8_t w,
                std::uint8_t h) {
    const SavedAttrAndWindow saved(console);
    const int left = w / 2 - notice.leftOffset;
    const int row = h / 2;
    console.setWindow(left, row, w, row);
    console.setTextBackground(RED);
    console.setTextColor(BLACK);
    console.writeText(notice.text);
    if (notice.limit != 0) {
        console.writeInt(notice.limit);
        console.writeText("!");
    }
    console.toneOn(BEEP_HZ);
    console.delayMs(BEEP_MS);
    console.toneOff();
    saved.restoreWindow(console);
    saved.restoreAttr(console);

    if (wait == NoticeWait::leaveKeyWaiting) {
        while (!console.keyPressed()) {
        }
    } else {
        console.readKey();
    }

    console.setWindow(left, row, w, row);
    console.setTextBackground(BLACK);
    console.clearWindow();
    saved.restoreWindow(console);
    saved.restoreAttr(console);
    console.clearWindow();
}

}  // namespace

void showInputError(Console& console, InputErrorKind kind, std::uint8_t w, std::uint8_t h) {
    showNotice(console, INPUT_NOTICES[static_cast<std::size_t>(kind)], NoticeWait::leaveKeyWaiting,
               w, h);
}

void showNoRouteNotice(Console& console, std::uint8_t w, std::uint8_t h) {
    console.clearWindow();
    showNotice(console, NO_ROUTE_NOTICE, NoticeWait::takeKey, w, h);
}

}  // namespace jizdoplan
