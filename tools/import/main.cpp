// jizdoplan-import FEED DIR [--date YYYYMMDD] [--routes ID,ID,...] [--force]: turns one
// day of a GTFS feed into the data files of a network in DIR/data, for the program, the
// query tool and the map to read as they are.
#include <unistd.h>

#include <cstdio>
#include <span>
#include <string>
#include <variant>

#include "core/command_line.hpp"
#include "core/run_time_error.hpp"
#include "core/shown_bytes.hpp"
#include "core/system_error_text.hpp"
#include "core/write_all.hpp"
#include "tools/import/feed_files.hpp"
#include "tools/import/feed_import.hpp"
#include "tools/import/gtfs_feed.hpp"
#include "tools/import/import_command_line.hpp"
#include "tools/import/network_files.hpp"

namespace {

using namespace jizdoplan;

int run(const ImportRequest& request) {
    refuseExistingData(request.dir, request.force);
    const FeedFiles files(request.feed);
    const GtfsFeed feed = readGtfsFeed(files);
    const FeedImport imported = importFeed(feed, request.date, request.routes);
    const std::string leftOver = writeNetworkDirectory(request.dir, networkFiles(imported.network));
    std::string report;
    for (const std::string& line : imported.report) {
        report += line + "\n";
    }
    const std::filesystem::path dir(request.dir);
    report += "zapsáno: " + shownName((dir / "data").string()) +
              "/linky.txt, interval.txt, sourad.txt, zastavky.txt; " +
              shownName((dir / "vysledky").string()) + "\n";
    if (!leftOver.empty()) {
        std::fprintf(stderr, "jizdoplan-import: starý adresář dat %s nelze smazat; smažte ho\n",
                     shownName(leftOver).c_str());
    }
    if (const int error = writeAll(STDOUT_FILENO, report); error != 0) {
        throw RunTimeError(error,
                           "standardní výstup: nelze zapsat zprávu o převodu (síť je "
                           "zapsána): " +
                               systemErrorText(error));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = parseImportCommandLine(
        std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
    const ProgramTexts texts{"jizdoplan-import", JIZDO_VERSION, importUsageText()};
    if (const auto* error = std::get_if<ImportUsageError>(&parsed)) {
        return answerCommandLine({CommandLine::Request::usageError, {}, error->message}, texts);
    }
    if (const auto* info = std::get_if<ImportInfo>(&parsed)) {
        return answerCommandLine(
            {*info == ImportInfo::help ? CommandLine::Request::help : CommandLine::Request::version,
             {},
             {}},
            texts);
    }
    try {
        return run(std::get<ImportRequest>(parsed));
    } catch (const RunTimeError& error) {
        std::fprintf(stderr, "jizdoplan-import: %s\n", error.what());
        return error.errorNumber();
    }
}
