// The README shows the program as it is: its pictures are what the program shows now.
#include "screen_pictures.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "program_session.hpp"

namespace jizdoplan::e2e {
namespace {

const std::filesystem::path DOCS = JIZDO_DOCS_DIR;

TEST(ScreenPictures, TheCommittedPicturesAreTheProgramsScreensNow) {
    const ScreenPictures pictures = takeScreenPictures();
    const char* redraw =
        "; run 'cmake --build --preset debug --target screen-pictures' and commit docs/";
    EXPECT_TRUE(fileBytes(DOCS / "screen-form.svg") == pictures.form)
        << "docs/screen-form.svg is stale" << redraw;
    EXPECT_TRUE(fileBytes(DOCS / "screen-route.svg") == pictures.route)
        << "docs/screen-route.svg is stale" << redraw;
}

}  // namespace
}  // namespace jizdoplan::e2e
