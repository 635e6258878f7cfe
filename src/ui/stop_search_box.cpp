/*
 * Lets the user find a stop by typing part of its name and choosing from a framed list beside the
 * typed row. The constructor measures the list, places its box and keeps the cells it will cover;
 * run then feeds each key either to the text, which starts a new search, or to the highlight, and
 * redraws after a change. Drawing moves the console's window and attribute freely, so on leaving
 * the covered cells are written back first and the caller's window and attribute restored last.
 * The result is the highlighted stop, or nothing when the user backs out.
 */
#include "ui/stop_search_box.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "core/cp852.hpp"
#include "core/text_columns.hpp"
#include "ui/frame_characters.hpp"
#include "ui/saved_attr_window.hpp"
#include "ui/screen_colours.hpp"
#include "ui/terminal_keys.hpp"

namespace jizdoplan {

namespace {

constexpr std::uint8_t ENTER = 13;
constexpr std::uint8_t BACKSPACE = 8;
constexpr std::uint8_t ESCAPE = 27;
constexpr std::uint8_t FIRST_PRINTABLE = 32;
constexpr std::uint8_t HOUSE_GLYPH = 127;  // the byte of DEL, which no terminal key gives
// These come as the second key after a 0. As plain bytes they are the letters H, I, P and Q, so
// they may be compared only once scanCodeNext has told the two apart.
constexpr std::uint8_t SCAN_UP = 72;
constexpr std::uint8_t SCAN_PAGE_UP = 73;
constexpr std::uint8_t SCAN_DOWN = 80;
constexpr std::uint8_t SCAN_PAGE_DOWN = 81;

constexpr int FRAME_CELLS = 2;  // a side on each end of a row, or a row above and below

constexpr auto NO_STOP_TEXT = "žádná zastávka"_cp852;
constexpr int NUMBER_GAP = 2;  // blanks between a stop's number and its name

// Counts the divisions by ten until one digit is left: 250, 25, 2 gives 3. Zero has one digit; the
// number must not be negative.
int digitsOf(int number) {
    int digits = 1;
    for (; number >= 10; number /= 10) {
        ++digits;
    }
    return digits;
}

// The cells of a part of the screen, kept to be written back as they were.
class CoveredCells {
public:
    // Reads the screen model in absolute coordinates, row by row; restore walks the cells in the
    // same order. It must run before anything is drawn over the part.
    CoveredCells(const Console& console, const BoxPlace& place) : place_(place) {
        const Screen& screen = console.screen();
        for (int y = place.top; y <= place.bottom; ++y) {
            for (int x = place.left; x <= place.right; ++x) {
                cells_.push_back(screen.at(x, y));
            }
        }
    }

    // Row by row, each in a window one column wider than the part (the part never reaches
    // the screen's last column), so that no cell written wraps or scrolls.
    void restore(Console& console) const {
        auto cell = cells_.begin();
        for (int y = place_.top; y <= place_.bottom; ++y) {
            console.setWindow(place_.left, y, place_.right + 1, y);
            for (int x = place_.left; x <= place_.right; ++x, ++cell) {
                console.setTextAttr(cell->attr);
                if (cell->unicode == WIDE_CHARACTER_TAIL) {
                    if (x == place_.left) {
                        console.writeChar(cell->ch);  // its first half lies outside
                    }
                    continue;
                }
                if (cell->unicode != 0) {
                    std::string character;
                    appendUtf8(character, cell->unicode);
                    console.writeUtf8(character);
                } else {
                    console.writeChar(cell->ch);
                }
            }
        }
    }

private:
    BoxPlace place_;
    std::vector<Cell> cells_;
};

// The list's colours: the fields' own, and the highlighted row with them reversed.
struct ListColours {
    std::uint8_t frame;
    std::uint8_t row;
    std::uint8_t highlighted;
};

// With normal foreground 7 the frame is 0x07, a row 0x17 and the highlighted row 0x71. A
// background has only three bits, so the mask drops the foreground's bright bit, which would
// otherwise set blinking.
ListColours listColours(const Console& console) {
    const auto foreground = static_cast<std::uint8_t>(console.normalAttr() & 0x0F);
    return {static_cast<std::uint8_t>((FORM_LABEL_BACKGROUND << 4) | foreground),
            static_cast<std::uint8_t>((FIELD_BACKGROUND << 4) | foreground),
            static_cast<std::uint8_t>(((foreground & 0x07) << 4) | FIELD_BACKGROUND)};
}

class NameSearch {
public:
    NameSearch(Console& console, const StopFinder& finder, const StopNames& names,
               const StopSearchPlace& place, std::uint16_t highestStop)
        : console_(console),
          caller_(console),
          finder_(finder),
          names_(names),
          place_(place),
          colours_(listColours(console)),
          numberWidth_(digitsOf(highestStop)),
          nameColumns_(nameColumnsOf(finder, names)),
          textArea_{place.column, place.row, place.textLast, place.row},
          textCells_(console, textArea_) {
        // Frame, a blank, the number, the gap, the name and a blank: three-digit numbers and names
        // of 20 columns make 2 + 1 + 3 + 2 + 20 + 1 = 29.
        const int width = FRAME_CELLS + 1 + numberWidth_ + NUMBER_GAP + nameColumns_ + 1;
        // Room for every stop, or for the one row that says there is none.
        const int allRows = std::max(static_cast<int>(finder.find("").size()), 1) + FRAME_CELLS;
        box_ = placeListBox(place.column, place.row, width, allRows, console.screen().width,
                            console.screen().height);
        boxCells_.emplace(console, box_);
    }

    // Handles firstKey as if it had just been read, so the list appears at once with the first
    // letter's matches. Returns no stop after Escape, or after Backspace with no text left.
    std::optional<std::uint16_t> run(std::uint8_t firstKey) {
        std::optional<std::uint16_t> taken;
        for (std::uint8_t key = firstKey;; key = console_.readKey()) {
            bool changed = true;
            // A 0 counts as the start of a two-key sequence only when the console says that a scan
            // code follows; the second key is read here so that it never reaches the text.
            if (key == 0 && console_.scanCodeNext()) {
                changed = move(console_.readKey());
            } else if (key == ENTER) {
                // Enter with no match is ignored, so the user can correct the text.
                if (!found_.empty()) {
                    taken = found_[highlighted_];
                    break;
                }
                changed = false;
            } else if (key == ESCAPE || (key == BACKSPACE && text_.empty())) {
                break;
            } else if (key == BACKSPACE) {
                // One code page 852 byte is one character, so removing a byte removes a whole
                // character.
                text_.pop_back();
                search();
            } else if (key >= FIRST_PRINTABLE && key != HOUSE_GLYPH &&
                       key != UNMAPPED_CHARACTER_KEY &&
                       static_cast<int>(text_.size()) < MAX_NAME_CHARACTERS) {
                text_ += static_cast<char>(key);
                search();
            } else {
                changed = false;
            }
            if (changed) {
                draw();
            }
        }
        // Restoring cells changes the window and the attribute, so the caller's own must come back
        // after both parts.
        boxCells_->restore(console_);
        textCells_.restore(console_);
        caller_.restoreWindow(console_);
        caller_.restoreAttr(console_);
        return taken;
    }

private:
    static int nameColumnsOf(const StopFinder& finder, const StopNames& names) {
        // The message for no match starts where a number would and may run over the number and the
        // gap. Taking off only the gap leaves it room enough even beside one-digit numbers.
        int columns = textColumns(cp852ToUtf8(NO_STOP_TEXT)) - NUMBER_GAP;
        for (const std::uint16_t stop : finder.find("")) {
            columns = std::max(columns, textColumns(names.of(stop)));
        }
        return std::min(columns, MAX_NAME_CHARACTERS);
    }

    int listRows() const { return box_.bottom - box_.top + 1 - FRAME_CELLS; }

    // The old highlight and scroll position index the old matches, so both return to the first
    // one.
    void search() {
        finder_.find(cp852ToUtf8(text_), found_);
        highlighted_ = 0;
        first_ = 0;
    }

    // Moves the highlight; false when it stays where it was.
    bool move(std::uint8_t scanCode) {
        if (found_.empty()) {
            return false;
        }
        const int last = static_cast<int>(found_.size()) - 1;
        int to = static_cast<int>(highlighted_);
        switch (scanCode) {
            case SCAN_UP:
                --to;
                break;
            case SCAN_DOWN:
                ++to;
                break;
            case SCAN_PAGE_UP:
                to -= listRows();
                break;
            case SCAN_PAGE_DOWN:
                to += listRows();
                break;
            default:
                return false;
        }
        const auto before = highlighted_;
        // Stops at either end without wrapping round. The list then scrolls just far enough to
        // show the highlight: with 4 rows, 10 matches and first_ 0, going down from 3 to 4 makes
        // first_ 4 + 1 - 4 = 1.
        highlighted_ = static_cast<std::size_t>(std::clamp(to, 0, last));
        if (highlighted_ < first_) {
            first_ = highlighted_;
        } else if (highlighted_ >= first_ + static_cast<std::size_t>(listRows())) {
            first_ = highlighted_ + 1 - static_cast<std::size_t>(listRows());
        }
        return highlighted_ != before;
    }

    void draw() {
        // The box shrinks and grows with the matches, so the screen beneath is put back first;
        // otherwise rows of a taller list would remain.
        boxCells_->restore(console_);
        const int rows = std::min(std::max(static_cast<int>(found_.size()), 1), listRows());
        // Above the typed row, the box stands at the bottom of its room.
        const int top = box_.top == place_.row + 1 ? box_.top : box_.bottom - rows - 1;
        const int inner = box_.right - box_.left - 1;
        frameRow(top, FRAME_TOP_LEFT, FRAME_TOP_RIGHT, inner);
        for (int i = 0; i < rows; ++i) {
            listRow(top + 1 + i, static_cast<std::size_t>(i) + first_, inner);
        }
        frameRow(top + rows + 1, FRAME_BOTTOM_LEFT, FRAME_BOTTOM_RIGHT, inner);
        // Drawn last, because it leaves the cursor in the typed text.
        drawText();
    }

    void frameRow(int y, std::uint8_t leftCorner, std::uint8_t rightCorner, int inner) {
        // One column wider than the box, so that the right corner does not wrap the cursor and
        // scroll the row away.
        console_.setWindow(box_.left, y, box_.right + 1, y);
        console_.setTextAttr(colours_.frame);
        console_.writeChar(leftCorner);
        for (int i = 0; i < inner; ++i) {
            console_.writeChar(FRAME_HORIZONTAL);
        }
        console_.writeChar(rightCorner);
    }

    void listRow(int y, std::size_t index, int inner) {
        console_.setWindow(box_.left, y, box_.right + 1, y);
        console_.setTextAttr(colours_.frame);
        console_.writeChar(FRAME_VERTICAL);
        // With no match, index and highlighted_ are both 0; the extra test keeps the message from
        // looking like a stop to choose.
        console_.setTextAttr(index == highlighted_ && !found_.empty() ? colours_.highlighted
                                                                      : colours_.row);
        int used = 1;
        console_.writeChar(' ');
        if (found_.empty()) {
            console_.writeText(NO_STOP_TEXT);
            used += static_cast<int>(NO_STOP_TEXT.size());
        } else {
            const std::uint16_t stop = found_[index];
            console_.writeInt(stop, numberWidth_);
            console_.writeText("  ");
            const std::string name = fitToColumns(names_.of(stop), nameColumns_);
            console_.writeUtf8(name);
            // Counted in screen columns, not bytes, since the name is UTF-8; the padding below
            // then ends right at the frame's side.
            used += numberWidth_ + NUMBER_GAP + textColumns(name);
        }
        for (; used < inner; ++used) {
            console_.writeChar(' ');
        }
        console_.setTextAttr(colours_.frame);
        console_.writeChar(FRAME_VERTICAL);
    }

    // The typed text in the fields' colours, its end where it is longer than the room,
    // the cursor after it.
    void drawText() {
        const int room = place_.textLast - place_.column + 1;
        // One cell stays free for the cursor. In a room of 19 columns a text of 25 characters
        // shows its last 18, from index 7 on, with the cursor in column 19.
        const std::size_t shown = std::min(text_.size(), static_cast<std::size_t>(room - 1));
        console_.setWindow(place_.column, place_.row, place_.textLast + 1, place_.row);
        console_.setTextAttr(colours_.row);
        console_.writeText(std::string_view(text_).substr(text_.size() - shown));
        for (int i = static_cast<int>(shown); i < room; ++i) {
            console_.writeChar(' ');
        }
        console_.gotoXY(static_cast<int>(shown) + 1, 1);
    }

    Console& console_;
    SavedAttrAndWindow caller_;  // the window and attribute to give back
    const StopFinder& finder_;
    const StopNames& names_;
    StopSearchPlace place_;
    ListColours colours_;
    int numberWidth_;
    int nameColumns_;
    // Must be declared before textCells_, which is built from it: members are initialised in the
    // order of declaration.
    BoxPlace textArea_;
    CoveredCells textCells_;
    BoxPlace box_;
    // Optional because box_ is known only in the constructor's body; filled there, before the
    // first draw.
    std::optional<CoveredCells> boxCells_;
    std::string text_;  // code page 852, as typed
    std::vector<std::uint16_t> found_;
    // Index into found_, meaningful only while there are matches.
    std::size_t highlighted_ = 0;
    std::size_t first_ = 0;  // the match in the list's first row
};

}  // namespace

// Prefers the rows below the typed one, and goes above only when the list does not fit below and
// there is more room above. Row 20 of 25 with 12 rows wanted has 5 below and 19 above, so the box
// takes rows 8 to 19.
BoxPlace placeListBox(int column, int row, int width, int wantedRows, int screenWidth,
                      int screenHeight) {
    BoxPlace place;
    // Shifted left where it would run past the right edge: column 60 and width 29 on 80 columns
    // give left 50 and right 78. Column 79 is for the wider drawing window, and the last column
    // stays untouched.
    place.left = std::max(1, std::min(column - FRAME_CELLS, screenWidth - 1 - width));
    place.right = std::min(place.left + width - 1, screenWidth - 2);
    const int roomBelow = screenHeight - row;
    const int roomAbove = row - 1;
    if (roomBelow >= wantedRows || roomBelow >= roomAbove) {
        place.top = row + 1;
        place.bottom = row + std::min(wantedRows, roomBelow);
    } else {
        place.bottom = row - 1;
        place.top = row - std::min(wantedRows, roomAbove);
    }
    return place;
}

std::optional<std::uint16_t> searchStopByName(Console& console, const StopFinder& finder,
                                              const StopNames& names, const StopSearchPlace& place,
                                              std::uint8_t firstKey, std::uint16_t highestStop) {
    // Construction already saves the cells to be covered, so the screen must still be as the
    // caller drew it.
    NameSearch search(console, finder, names, place, highestStop);
    return search.run(firstKey);
}

}  // namespace jizdoplan
