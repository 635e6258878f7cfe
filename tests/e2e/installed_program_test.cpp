// The program as the Debian package installs it, run once in a copy of the example city
// that the package brings: what a new user does first.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/cp852.hpp"
#include "program_session.hpp"
#include "pty_terminal.hpp"
#include "support/screen_texts.hpp"

namespace jizdoplan::e2e {
namespace {

const std::filesystem::path PACKAGE_ROOT = JIZDO_PACKAGE_ROOT;

TEST(InstalledProgram, FindsAndSavesARouteInACopyOfTheExample) {
    SessionDir dir(PACKAGE_ROOT / "usr/share/jizdoplan/example");
    const std::string query = "60 10 1,5 20 9 5";  // on foot first, then two lines
    const std::string record = dir.queryToolOutput({query});
    ASSERT_TRUE(record.starts_with(utf8ToCp852("Nástupní zastávka: 60"))) << record;

    PtyTerminal t({(PACKAGE_ROOT / "usr/bin/jizdoplan").string()}, dir.terminal(80, 25));
    ASSERT_TRUE(reachForm(t, '1')) << t.screenText();
    t.type(formKeys(query));
    ASSERT_EQ(waitForMatch(t, [&] { return rowsDiffer(t, 6, listingOf(record)); }), "");
    // The example names its stops.
    EXPECT_EQ(t.rowText(2),
              "│ Nástupní zastávka: 60    Zahrádky u… Výstupní zastávka: 10    Náměstí" +
                  blanks(8) + "│");
    t.type(" ");
    ASSERT_TRUE(t.waitForText("Zapsat tuto cesu do souboru? (A/N)")) << t.screenText();
    t.type("a");
    ASSERT_TRUE(t.waitForText("Cesta zapsána do souboru VYSLEDKY.TXT v adresáři VYSLEDKY."))
        << t.screenText();
    ASSERT_EQ(waitForMatch(t, [&] { return boxDiffers(t, 21, 11, CONTINUE_PROMPT); }),
              "");  // 25 div 2 = 12
    t.type("n");
    EXPECT_EQ(normalEndDiffers(t), "");
    // Into the copy's own vysledky/, which the package brings empty.
    EXPECT_EQ(fileBytes(dir.resultsFile()), record);
}

}  // namespace
}  // namespace jizdoplan::e2e
