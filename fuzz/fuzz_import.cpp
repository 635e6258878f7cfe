// Any bytes as a GTFS feed end either in a network whose data files load with the program's
// own readers or in one clean refusal: never a crash, a hang, an abort or a write out of
// bounds. The CSV reader is tried alone too, on the input's first file (once: each table it
// reads takes the parser's 48 MiB buffer, which the sanitizer makes the cost of a run).
//
// Input: a first line "date YYYYMMDD" where a day is chosen, then a zip archive (from "PK"
// on) or the feed's files one after the other, each after a line "== NAME".

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/run_time_error.hpp"
#include "core/utf8.hpp"
#include "fuzz_check.hpp"
#include "network/data_text.hpp"
#include "network/line_files.hpp"
#include "network/names_file.hpp"
#include "network/network.hpp"
#include "network/network_size_file.hpp"
#include "network/stop_coordinates.hpp"
#include "tools/import/csv_table.hpp"
#include "tools/import/feed_files.hpp"
#include "tools/import/feed_import.hpp"
#include "tools/import/gtfs_feed.hpp"
#include "tools/import/import_failure.hpp"
#include "tools/import/network_files.hpp"

namespace jizdoplan {
namespace {

using fuzz::require;

constexpr std::string_view FILE_MARK = "== ";
constexpr std::string_view DATE_MARK = "date ";
// A small limit keeps a run short; the reading is the same at any limit.
constexpr std::uintmax_t FUZZ_FILE_LIMIT = 1U << 16U;
constexpr CsvColumn SOME_COLUMNS[] = {{"stop_id"}, {"stop_name", false}, {"x", false}};

struct FuzzFeed {
    std::optional<int> date;
    std::string_view zip;  // the archive, where the input has one
    std::map<std::string, std::string> files;
    std::string first;  // the name of the first file
};

FuzzFeed feedOf(std::string_view rest) {
    FuzzFeed feed;
    if (rest.starts_with(DATE_MARK)) {
        const std::size_t end = rest.find('\n');
        feed.date =
            parseGtfsDate(std::string(rest.substr(DATE_MARK.size(), end - DATE_MARK.size())));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    if (rest.starts_with("PK")) {
        feed.zip = rest;
        return feed;
    }
    while (rest.starts_with(FILE_MARK)) {
        const std::size_t nameEnd = rest.find('\n');
        const std::string name(rest.substr(FILE_MARK.size(), nameEnd - FILE_MARK.size()));
        if (feed.files.empty()) {
            feed.first = name;
        }
        rest = nameEnd == std::string_view::npos ? std::string_view{} : rest.substr(nameEnd + 1);
        const std::size_t next = rest.find("\n== ");
        feed.files[name] =
            std::string(rest.substr(0, next == std::string_view::npos ? next : next + 1));
        rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
    }
    return feed;
}

// A message is one line that a terminal shows as it stands: valid UTF-8, no control
// character but the line ends between the lines of a list.
void requireClean(std::string_view text, bool lines) {
    for (std::size_t at = 0; at < text.size();) {
        const auto character = utf8CharacterAt(text, at);
        require(character.has_value(), "a message is valid UTF-8");
        const char32_t ch = character->ch;
        require((ch >= 0x20 && ch != 0x7F && (ch < 0x80 || ch > 0x9F)) || (lines && ch == '\n'),
                "a message holds no control character");
        at += character->length;
    }
}

void requireCleanRefusal(const RunTimeError& error) {
    const int number = error.errorNumber();
    require(number == EXIT_BAD_FEED || number == ERR_BAD_DATA, "a feed is refused with 65 or 150");
    require(!std::string_view(error.what()).empty(), "a refusal says why");
    requireClean(error.what(), true);
}

// What the import writes loads as the program loads its data directory.
void requireLoadable(const FeedImport& imported) {
    for (const std::string& line : imported.report) {
        requireClean(line, false);
    }
    for (const std::string& line : imported.summary) {
        requireClean(line, false);
    }
    const NetworkFiles files = networkFiles(imported.network);
    try {
        const NetworkLimits limits =
            files.size ? readNetworkLimits(DataText{"data/sit.txt", *files.size}) : ORIGINAL_LIMITS;
        require(limits == imported.network.limits, "the declaration is the network's limits");
        Network network(limits);
        loadLineFiles(network, DataText{"data/linky.txt", files.lines},
                      DataText{"data/interval.txt", files.periods});
        (void)readStopCoordinates(DataText{"data/sourad.txt", files.coordinates}, limits);
        (void)readStopNames(DataText{"data/zastavky.txt", files.names}, limits);
        if (files.lineNames) {
            (void)readLineNames(DataText{"data/nazvy_linek.txt", *files.lineNames}, limits);
        }
    } catch (const RunTimeError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        fuzz::fail("the data files the import writes load with the data-file readers");
    }
}

}  // namespace
}  // namespace jizdoplan

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace jizdoplan;
    const std::string input(data, data + size);
    const FuzzFeed feed = feedOf(input);
    std::unique_ptr<FeedFiles> files;
    try {
        if (!feed.zip.empty()) {
            files = std::make_unique<FeedFiles>(ZipBytes{std::string(feed.zip)}, FUZZ_FILE_LIMIT);
        } else {
            if (!feed.files.empty()) {
                try {
                    (void)readCsvTable(feed.first, feed.files.at(feed.first), SOME_COLUMNS);
                } catch (const RunTimeError& error) {
                    requireCleanRefusal(error);
                }
            }
            files = std::make_unique<FeedFiles>(FilesInMemory{feed.files});
        }
        // Both formats from the same feed: the larger one joins platforms by their names.
        const GtfsFeed read = readGtfsFeed(*files);
        for (const NetworkFormat format : {NetworkFormat::ORIGINAL, NetworkFormat::LARGER}) {
            try {
                requireLoadable(importFeed(read, feed.date, {}, format));
            } catch (const RunTimeError& error) {
                requireCleanRefusal(error);
            }
        }
    } catch (const RunTimeError& error) {
        requireCleanRefusal(error);
    }
    return 0;
}
