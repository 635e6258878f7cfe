/*
 * Checks how an argument list becomes one of three results: a map to draw, a help or version
 * notice, or a usage error. Tables of argument lists go through one small wrapper, and each test
 * first asks the returned variant for the alternative it expects and then looks inside it.
 * Together the tables fix an order of precedence: help and version win over errors, and among
 * errors the first one on the line is reported.
 */
#include "tools/map/map_command_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace jizdoplan {
namespace {

// The lists hold the arguments proper, with no program name in front.
std::variant<MapRequest, InfoRequest, UsageError> parse(const std::vector<const char*>& args) {
    return parseMapCommandLine(args);
}

TEST(MapCommandLineTest, OptionsStandAnywhereAmongTheDirectoryAndTheOutput) {
    struct Case {
        std::vector<const char*> args;
        MapKind kind;
        std::string query;
        std::string baseDir;
        std::optional<std::string> outPath;
    };
    // In the third case --route takes the argument after it as its query, which leaves "city" and
    // "out.svg"; of what is left, the first is the directory and the second the output. With no
    // option the kind is network and the query stays empty.
    const std::vector<Case> cases{
        {{"city"}, MapKind::network, "", "city", std::nullopt},
        {{"city", "out.svg"}, MapKind::network, "", "city", "out.svg"},
        {{"city", "--route", "9 30 1,5 10 7 30", "out.svg"},
         MapKind::route,
         "9 30 1,5 10 7 30",
         "city",
         "out.svg"},
        {{"--reach", "9 1,5 10 7 30", "city"},
         MapKind::reach,
         "9 1,5 10 7 30",
         "city",
         std::nullopt},
        {{"city", "--route=9 30 1 0 7 30"}, MapKind::route, "9 30 1 0 7 30", "city", std::nullopt},
        // The query is the argument after the option, even one that looks like an option.
        {{"--route", "-h", "city"}, MapKind::route, "-h", "city", std::nullopt},
        // After "--", names that look like options.
        {{"--", "-V", "--out.svg"}, MapKind::network, "", "-V", "--out.svg"},
    };
    for (const Case& c : cases) {
        const auto parsed = parse(c.args);
        // get_if points into parsed, so the result has to stay in a named local for as long as
        // request is used.
        const auto* request = std::get_if<MapRequest>(&parsed);
        // The checks below dereference request, so a wrong alternative has to end the test here.
        ASSERT_NE(request, nullptr) << c.args[0];
        EXPECT_EQ(request->kind, c.kind) << c.args[0];
        EXPECT_EQ(request->queryText, c.query) << c.args[0];
        EXPECT_EQ(request->baseDir, c.baseDir) << c.args[0];
        EXPECT_EQ(request->outPath, c.outPath) << c.args[0];
    }
}

TEST(MapCommandLineTest, HelpAndVersionWinOverEverythingElseOnTheLine) {
    // Apart from the two bare options, each list also holds something that would be an error by
    // itself: an unknown option, a third name or a --route without its query. The notice must win
    // whether it stands before or after the mistake.
    const std::vector<std::pair<std::vector<const char*>, InfoRequest>> cases{
        {{"--help"}, InfoRequest::help},
        {{"city", "-h", "--bogus"}, InfoRequest::help},
        {{"-V"}, InfoRequest::version},
        {{"a", "b", "c", "--version"}, InfoRequest::version},
        {{"city", "--bogus", "--version", "--route"}, InfoRequest::version},
    };
    for (const auto& [args, info] : cases) {
        const auto parsed = parse(args);
        // args.back() needs a list that is not empty, which holds for every case here.
        ASSERT_TRUE(std::holds_alternative<InfoRequest>(parsed)) << args.back();
        EXPECT_EQ(std::get<InfoRequest>(parsed), info) << args.back();
    }
}

TEST(MapCommandLineTest, WhatItCannotDoIsAUsageErrorSayingWhy) {
    const std::vector<std::pair<std::vector<const char*>, std::string>> cases{
        {{}, "chybí ADRESÁŘ"},
        {{"--route", "9 30 1 0 7 30"}, "chybí ADRESÁŘ"},
        {{"city", "--colour"}, "neznámá volba „--colour“"},
        {{"city", "-x"}, "neznámá volba „-x“"},
        // What the terminal would take for a command is shown escaped.
        {{"city", "-\x1b[2J"}, "neznámá volba „-\\x1B[2J“"},
        {{"city", "--router", "q"}, "neznámá volba „--router“"},
        {{"city", "a.svg", "b.svg"}, "příliš mnoho argumentů (nejvýše 2)"},
        {{"city", "--route"}, "volbě --route chybí dotaz"},
        {{"city", "--route", "q", "--route", "q"}, "jen jedna"},
        {{"city", "--route", "q", "--reach=q"}, "jen jedna"},
        // The first problem is the one reported.
        {{"--bogus", "a", "b", "c", "--route"}, "neznámá volba „--bogus“"},
    };
    for (const auto& [args, message] : cases) {
        const auto parsed = parse(args);
        const auto* error = std::get_if<UsageError>(&parsed);
        // The first list is empty, so the failure text names the expected message and not an
        // argument.
        ASSERT_NE(error, nullptr) << message;
        // The expected text may be any part of the message, so the wording around it is free to
        // change.
        EXPECT_NE(error->message.find(message), std::string::npos) << error->message;
    }
}

}  // namespace
}  // namespace jizdoplan
