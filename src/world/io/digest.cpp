/*
 * Computes MD5 digests of texts and of whole files on top of the md5.h functions. The constructor
 * starts the context, the updates feed it and finish closes it, so more data after finish needs a
 * new object. Text goes in as cp1250 bytes, file contents as they lie on disk.
 */
#include "world/io/digest.h"

// clang-format off
#include <sys/types.h>
#include <md5.h>
// clang-format on

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/cp1250.h"
#include "core/error.h"
#include "core/system_errors.h"
#include "world/containers.h"

namespace kvr {

// ctx_ is a raw buffer of 128 bytes, which keeps md5.h out of the header; a larger context would
// be written past its end.
static_assert(sizeof(MD5_CTX) <= 128, "MD5 context does not fit");

Md5::Md5() {
    MD5Init(reinterpret_cast<MD5_CTX*>(ctx_));
}

void Md5::update(std::string_view utf8Text) {
    const std::string bytes = utf8ToCp1250(utf8Text);
    updateBytes(bytes.data(), bytes.size());
}

void Md5::updateBytes(const void* data, size_t size) {
    if (size > 0) MD5Update(reinterpret_cast<MD5_CTX*>(ctx_), static_cast<const uint8_t*>(data), size);
}

Digest Md5::finish() {
    Digest d{};
    MD5Final(d.data(), reinterpret_cast<MD5_CTX*>(ctx_));
    return d;
}

std::string digestHex(const Digest& d) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(32);
    for (uint8_t b : d) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

Digest md5OfFileList(const std::vector<std::string>& files, const std::string& salt) {
    Md5 md5;
    md5.update(salt);
    char buffer[4096];
    for (const auto& path : files) {
        // Checked before opening: a FIFO would block the open for ever.
        std::error_code ec;
        const auto status = std::filesystem::status(path, ec);
        if (std::filesystem::is_directory(status)) raiseFileError(FileStep::Open, path, EISDIR);
        // A failed status, as for a missing file, passes this test and is reported by the open
        // below.
        if (!ec && !std::filesystem::is_regular_file(status))
            raiseFileError(FileStep::Open, path, kNotRegularFile);
        std::ifstream in(path, std::ios::binary);
        if (!in) raiseFileError(FileStep::Open, path, errno != 0 ? errno : ENOENT);
        while (in) {
            // The last read may be short: a file of 5000 bytes gives 4096, then 904 with the
            // stream failed, and gcount still counts those 904.
            in.read(buffer, sizeof buffer);
            md5.updateBytes(buffer, size_t(in.gcount()));
        }
    }
    return md5.finish();
}

Digest md5OfFileList(const ArrayList& files, const std::string& salt) {
    return md5OfFileList(files.items(), salt);
}

}  // namespace kvr
