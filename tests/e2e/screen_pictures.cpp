#include "screen_pictures.hpp"

#include <stdexcept>

#include "program_session.hpp"
#include "svg_snapshot.hpp"

namespace jizdoplan::e2e {

namespace {
// From the allotment gardens, which no line serves, to the square: a walk, a wait and a
// ride along line 1.
const std::string QUERY = "60 10 1,5 20 9 5";

void expect(bool shown, const PtyTerminal& terminal, const std::string& what) {
    if (!shown) {
        throw std::runtime_error("no " + what + " on the screen:\n" + terminal.screenText());
    }
}
}  // namespace

ScreenPictures takeScreenPictures() {
    const SessionDir dir;
    dir.addBundledNames();  // the form shows the stops' names, as on the bundled city
    const std::string record = dir.queryToolOutput({QUERY});
    PtyTerminal terminal(programCommand(), dir.terminal(80, 25));
    expect(reachForm(terminal, '1'), terminal, "query form");

    // Every key but the Enter that ends the minute, so that the form waits, filled in.
    std::string keys = formKeys(QUERY);
    keys.pop_back();
    terminal.type(keys);
    expect(waitForMatch(terminal,
                        [&] { return rowPart(terminal, 3, 53, 5) == "9  :5" ? "" : "not yet"; })
               .empty(),
           terminal, "filled form");
    ScreenPictures pictures;
    pictures.form = svgSnapshot(terminal, "Jizdoplan: vyplněný formulář dotazu");

    terminal.type("\r");
    expect(
        waitForMatch(terminal, [&] { return rowsDiffer(terminal, 6, listingOf(record)); }).empty(),
        terminal, "route");
    pictures.route = svgSnapshot(terminal, "Jizdoplan: nalezená cesta");
    return pictures;
}

}  // namespace jizdoplan::e2e
