#pragma once
// MD5 digests of the official-data check.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kvr {

class ArrayList;

using Digest = std::array<uint8_t, 16>;

// Incremental MD5. Texts are fed as their cp1250 bytes, raw data as given.
class Md5 {
  public:
    Md5();
    void update(std::string_view utf8Text);
    void updateBytes(const void* data, size_t size);
    Digest finish();

  private:
    alignas(8) unsigned char ctx_[128];
};

// The 16 bytes in order, each as two upper-case hexadecimal digits.
std::string digestHex(const Digest& d);

// One MD5 over the salt's characters, then the whole contents of every file in list order.
// Raises FileError (core/system_errors.h) when a file is no regular file or cannot be opened.
Digest md5OfFileList(const std::vector<std::string>& files, const std::string& salt);
Digest md5OfFileList(const ArrayList& files, const std::string& salt);

}  // namespace kvr
