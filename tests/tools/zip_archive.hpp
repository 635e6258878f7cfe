/*
 * Makes zip archives in memory for tests and changes their bytes in chosen ways. zipArchive lets
 * libzip write a temporary file and returns its content; the two functions at the end take such
 * bytes by value and return an altered copy of the same length, so they can be chained. They patch
 * fixed offsets of the zip headers.
 */
#pragma once

#include <unistd.h>
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace jizdoplan::fixtures {

struct ZipEntry {
    std::string name;
    std::string bytes;
};

enum class ZipStorage { DEFLATED, STORED, ENCRYPTED };

// The bytes of a zip archive of the entries, as libzip writes it.
inline std::string zipArchive(const std::vector<ZipEntry>& entries,
                              ZipStorage storage = ZipStorage::DEFLATED) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("jizdoplan-zip-" + std::to_string(::getpid()) + ".zip");
    // ZIP_EXCL makes zip_open fail on a file that exists, so a leftover has to go first.
    std::filesystem::remove(path);
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
    if (zip == nullptr) {
        throw std::runtime_error("zip_open");
    }
    for (const ZipEntry& entry : entries) {
        // With 0 as the last argument libzip neither copies nor frees the bytes, so the entries
        // must live until zip_close.
        zip_source_t* source = zip_source_buffer(zip, entry.bytes.data(), entry.bytes.size(), 0);
        const zip_int64_t index = zip_file_add(zip, entry.name.c_str(), source, ZIP_FL_OVERWRITE);
        const auto at = static_cast<zip_uint64_t>(index);
        if (storage == ZipStorage::STORED) {
            zip_set_file_compression(zip, at, ZIP_CM_STORE, 0);
        } else if (storage == ZipStorage::ENCRYPTED) {
            zip_file_set_encryption(zip, at, ZIP_EM_AES_256, "tajne");
        }
    }
    // libzip reads the sources and writes the file only here.
    if (zip_close(zip) != 0) {
        throw std::runtime_error("zip_close");
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(path);
    return bytes;
}

// Lowest byte first: 0x01020304 is stored as 04 03 02 01. The four bytes must already exist.
inline void putLittleEndian(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t k = 0; k < 4; ++k) {
        bytes[at + k] = static_cast<char>((value >> (8 * k)) & 0xFFU);
    }
}

// The archive with every entry's uncompressed size, in its local header and in the
// central directory, set to `size`: a directory that lies.
inline std::string withClaimedSize(std::string zip, std::uint32_t size) {
    for (std::size_t at = 0; (at = zip.find("PK", at)) != std::string::npos; at += 2) {
        if (zip.compare(at, 4, "PK\x03\x04") == 0) {
            // The uncompressed size is at offset 22 of a local header and at 24 of a central one,
            // which has a further two-byte version field before it.
            putLittleEndian(zip, at + 22, size);
        } else if (zip.compare(at, 4, "PK\x01\x02") == 0) {
            putLittleEndian(zip, at + 24, size);
        }
    }
    return zip;
}

// The archive with one byte of its first entry's data changed.
inline std::string withDataSpoilt(std::string zip) {
    const auto lengthAt = [&](std::size_t at) {
        return static_cast<std::size_t>(static_cast<unsigned char>(zip[at])) |
               static_cast<std::size_t>(static_cast<unsigned char>(zip[at + 1])) << 8U;
    };
    // A local header has 30 fixed bytes, then the name and the extra field, whose lengths are at
    // 26 and 28. With the name "stops.txt" and no extra field the data begin at 39.
    const std::size_t data = 30 + lengthAt(26) + lengthAt(28);
    // Flipping a bit changes the byte whatever its value is.
    zip[data] = static_cast<char>(zip[data] ^ 0x20);
    return zip;
}

}  // namespace jizdoplan::fixtures
