// jizdoplan-import FEED DIR [--date YYYYMMDD] [--routes ID,ID,...] [--original] [--verbose]
// [--force]: turns one day of a GTFS feed into the data files of a network in DIR/data, for
// the program, the query tool and the map to read as they are.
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
#include "network/data_file.hpp"
#include "tools/import/feed_files.hpp"
#include "tools/import/feed_import.hpp"
#include "tools/import/gtfs_feed.hpp"
#include "tools/import/import_command_line.hpp"
#include "tools/import/network_files.hpp"

namespace {

using namespace jizdoplan;

constexpr const char* PROGRAM = "jizdoplan-import";

// The files written, as the report names them.
std::string writtenText(const std::filesystem::path& dir, const NetworkFiles& files) {
    std::string names;
    const auto name = [&](const char* file, bool written) {
        if (written) {
            names += (names.empty() ? "" : ", ") + std::string(file);
        }
    };
    name(SIZE_FILE, files.size.has_value());
    name(SEGMENTS_FILE, true);
    name(PERIODS_FILE, true);
    name(COORDINATES_FILE, true);
    name(STOP_NAMES_FILE, true);
    name(LINE_NAMES_FILE, files.lineNames.has_value());
    return "zapsáno: " + shownName((dir / "data").string()) + "/" + names + "; " +
           shownName((dir / "vysledky").string());
}

// The common one-line report of a run-time error, and under it a line for each item of the
// list that a refusal gives (routes, services), each shown as escaped as the first.
std::string errorReport(const RunTimeError& error) {
    const std::string what = error.what();
    const std::size_t firstEnd = what.find('\n');
    std::string report =
        runTimeReport(PROGRAM, RunTimeError(error.errorNumber(), what.substr(0, firstEnd)));
    for (std::size_t at = firstEnd; at != std::string::npos;) {
        const std::size_t end = what.find('\n', at + 1);
        report +=
            shownMessage(what.substr(at + 1, end == std::string::npos ? end : end - at - 1)) + "\n";
        at = end;
    }
    return report;
}

int run(const ImportRequest& request) {
    const FeedFiles feedFiles(request.feed);
    FeedImport imported =
        importFeed(readGtfsFeed(feedFiles), request.date, request.routes,
                   request.original ? NetworkFormat::ORIGINAL : NetworkFormat::LARGER);
    // Only a feed that makes a network is answered on its directory.
    refuseExistingData(request.dir, request.force);
    const NetworkFiles files = networkFiles(imported.network);
    const std::string leftOver = writeNetworkDirectory(request.dir, files);
    std::vector<std::string>& lines = request.verbose ? imported.report : imported.summary;
    lines.push_back(writtenText(request.dir, files));
    if (!request.verbose) {
        lines.emplace_back("celou zprávu o převodu vypíše volba --verbose");
    }
    std::string report;
    for (const std::string& line : lines) {
        report += line + "\n";
    }
    if (!leftOver.empty()) {
        std::fprintf(stderr, "%s: starý adresář dat %s nelze smazat; smažte ho\n", PROGRAM,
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
    const ProgramTexts texts{PROGRAM, JIZDO_VERSION, importUsageText()};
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
        std::fputs(errorReport(error).c_str(), stderr);
        return error.errorNumber();
    }
}
