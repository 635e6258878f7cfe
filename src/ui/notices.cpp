/*
 * Shows a notice on one row in the middle of the screen, beeps, waits for a key and wipes the row
 * again. Both entry points choose a Notice and pass it to showNotice, which draws in a window of
 * its own and then gives window and attribute back to the caller. They differ in the key that ends
 * the wait: after an input error it stays for the next entry, after the no-route notice it is
 * consumed.
 */
#include "ui/notices.hpp"

#include <array>
#include <string>
#include <string_view>

#include "core/cp852.hpp"
#include "core/no_route_text.hpp"
#include "core/query.hpp"
#include "ui/popup_place.hpp"
#include "ui/saved_attr_window.hpp"
#include "ui/screen_colours.hpp"

namespace jizdoplan {

namespace {

constexpr unsigned BEEP_HZ = 500;
constexpr unsigned BEEP_MS = 20;

// A notice's text: the words, then (when limit is not 0) the limit and "!". A notice stands
// centred on the screen, the hour's and the minute's one column further left.
struct Notice {
    std::string_view text;
    int limit;
    int furtherLeft;
};

// Must count just what showNotice writes, or the row stands off centre. One code page 852 byte is
// one column: the 52 bytes of STOP_TEXT with limit 9999 give 52 + 4 + 1 = 57.
int noticeLength(const Notice& notice) {
    const std::size_t limitLength =
        notice.limit != 0 ? std::to_string(notice.limit).size() + std::size_t{1} : 0;
    return static_cast<int>(notice.text.size() + limitLength);
}

constexpr auto STOP_TEXT = "Číslo zastávky může být jen přirozené číslo od 1 do "_cp852;
constexpr auto SPEED_TEXT = "Rychlost chůze může být jen kladné reálné číslo menší než "_cp852;
constexpr auto ALLOWANCE_TEXT =
    "Čas maximální doby chůze může být jen celé nezáporné číslo do 999!"_cp852;
constexpr auto HOUR_TEXT = "Hodina smí být jen celé číslo od 0 do 23!"_cp852;
constexpr auto MINUTE_TEXT = "Minuty smí být jen celé číslo od 0 do 59!"_cp852;

// Indexed by InputErrorKind.
constexpr std::array<Notice, 5> INPUT_NOTICES = {{
    {STOP_TEXT, HIGHEST_STOP, 0},
    {SPEED_TEXT, static_cast<int>(FASTEST_WALK), 0},
    {ALLOWANCE_TEXT, 0, 0},
    {HOUR_TEXT, 0, 1},
    {MINUTE_TEXT, 0, 1},
}};
constexpr Notice NO_ROUTE_NOTICE = {NO_ROUTE_TEXT, 0, 0};

enum class NoticeWait { leaveKeyWaiting, takeKey };

void showNotice(Console& console, const Notice& notice, NoticeWait wait, std::uint8_t w,
                std::uint8_t h) {
    const SavedAttrAndWindow saved(console);
    // On 80 columns the 41 columns of HOUR_TEXT start at 40 - (21 + 1) = 18.
    const int left = w / 2 - (popupLeftOffset(noticeLength(notice)) + notice.furtherLeft);
    const int row = h / 2;
    console.setWindow(left, row, w, row);
    console.setTextBackground(NOTICE_BACKGROUND);
    console.setTextColor(NOTICE_TEXT);
    console.writeText(notice.text);
    if (notice.limit != 0) {
        console.writeInt(notice.limit);
        console.writeText("!");
    }
    console.toneOn(BEEP_HZ);
    console.delayMs(BEEP_MS);
    console.toneOff();
    // The caller's window comes back before the wait, so the cursor rests in its top-left corner
    // and not behind the notice.
    saved.restoreWindow(console);
    saved.restoreAttr(console);

    if (wait == NoticeWait::leaveKeyWaiting) {
        console.waitForKey();
    } else {
        console.readKeyPress();
    }

    console.setWindow(left, row, w, row);
    console.setTextBackground(SCREEN_BACKGROUND);
    console.clearWindow();
    saved.restoreWindow(console);
    // The attribute must be back before the clearing, which would otherwise paint the caller's
    // window in the notice's wiping colour.
    saved.restoreAttr(console);
    console.clearWindow();
}

}  // namespace

void showInputError(Console& console, InputErrorKind kind, std::uint8_t w, std::uint8_t h,
                    std::uint16_t highestStop) {
    // A copy, since the table is constant and the network's own highest stop replaces the limit. A
    // limit of 0 would drop both the number and the "!".
    Notice notice = INPUT_NOTICES[static_cast<std::size_t>(kind)];
    if (kind == InputErrorKind::stopNumber) {
        notice.limit = highestStop;
    }
    showNotice(console, notice, NoticeWait::leaveKeyWaiting, w, h);
}

void showNoRouteNotice(Console& console, std::uint8_t w, std::uint8_t h) {
    console.clearWindow();
    showNotice(console, NO_ROUTE_NOTICE, NoticeWait::takeKey, w, h);
}

}  // namespace jizdoplan
