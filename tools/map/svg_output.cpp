#include "tools/map/svg_output.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "core/file_kind.hpp"
#include "core/links_followed.hpp"
#include "core/run_time_error.hpp"
#include "core/shown_bytes.hpp"
#include "core/system_error_text.hpp"
#include "core/utf8.hpp"
#include "core/write_all.hpp"

namespace jizdoplan {

namespace {

[[noreturn]] void fail(const std::string& what, int error) {
    throw RunTimeError(error, shownName(what) + ": " + systemErrorText(error));
}

// The permissions that creating the file anew would give it.
mode_t createdFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

void writeWholeFile(const std::string& path, std::string_view text) {
    // Renaming over a device or a FIFO would replace it, not write to it; over a directory
    // the rename fails.
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists) {
        refuseSpecialFile(path, existing);
    }
    // The map replaced keeps its permissions, as if it had been written over.
    const mode_t mode = exists ? static_cast<mode_t>(existing.st_mode & 07777) : createdFileMode();
    // A symbolic link stays: the file it names is replaced.
    const std::optional<std::filesystem::path> linked = throughLinks(path);
    if (!linked) {
        fail(path + ": nelze zapsat", ELOOP);
    }
    const std::filesystem::path& target = *linked;
    const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : ".";
    // A hidden name beside the target, so that the rename stays within one file system.
    std::string temporary = (dir / ".jizdoplan-map.XXXXXX").string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        fail(path + ": nelze vytvořit dočasný soubor v adresáři " + dir.string(), errno);
    }
    bool written = ::fchmod(fd, mode) == 0 && writeAll(fd, text) == 0 && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && ::rename(temporary.c_str(), target.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        fail(path + ": nelze zapsat", error);
    }
}

std::optional<std::filesystem::path> inputNamedBy(const std::string& path,
                                                  std::span<const std::filesystem::path> inputs) {
    struct stat output {};
    if (::stat(path.c_str(), &output) != 0) {
        return std::nullopt;
    }
    for (const std::filesystem::path& input : inputs) {
        struct stat status {};
        if (::stat(input.c_str(), &status) == 0 && status.st_dev == output.st_dev &&
            status.st_ino == output.st_ino) {
            return input;
        }
    }
    return std::nullopt;
}

void writeStandardOutput(std::string_view text) {
    // Checked first: with the descriptor closed, a short map may sit in the buffer unseen.
    if (::fcntl(STDOUT_FILENO, F_GETFL) < 0) {
        fail("standardní výstup je zavřený", errno);
    }
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0) {
        fail("na standardní výstup nelze zapsat", errno);
    }
}

std::string wellFormedXml(std::string_view text) {
    constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";  // U+FFFD
    std::string xml;
    xml.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const auto character = utf8CharacterAt(text, pos);
        if (!character) {
            xml += REPLACEMENT;
            ++pos;
            continue;
        }
        const char32_t ch = character->ch;
        const bool allowed = (ch >= U' ' || ch == U'\t' || ch == U'\n' || ch == U'\r') &&
                             ch != U'\uFFFE' && ch != U'\uFFFF';
        if (allowed) {
            xml += text.substr(pos, character->length);
        } else {
            xml += REPLACEMENT;
        }
        pos += character->length;
    }
    return xml;
}

void writeSvg(const std::optional<std::string>& outPath, std::string_view svg) {
    const std::string xml = wellFormedXml(svg);
    if (outPath) {
        writeWholeFile(*outPath, xml);
    } else {
        writeStandardOutput(xml);
    }
}

}  // namespace jizdoplan
