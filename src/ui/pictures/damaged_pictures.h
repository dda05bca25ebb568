#pragma once
// How a decode learns that its picture's data is damaged. The JPEG decoder reports a file cut short
// or overwritten only as a warning ("Corrupt JPEG data", "Premature end of JPEG file") and answers a
// picture grey where the data failed; libpng writes its errors on the error output itself, so a PNG's
// chunks and picture data are checked before it is decoded. The decoders' messages belong in the developer
// log.
#include <string>
#include <string_view>
#include <vector>

namespace kvr {

// Sends the picture decoders' messages (Qt's image readers', libpng's) to the developer log, or to the
// decode under way in the thread (below); every other message goes on to the handler installed
// before. Installed where the application starts; later calls do nothing.
void routeDecoderMessages();

// While it lives, the decoders' messages of this thread are kept here, so that the decode can tell
// what went wrong with its picture in its own line. Messages nobody took go to the developer log
// when it ends.
class DecoderMessages {
  public:
    DecoderMessages();
    ~DecoderMessages();
    DecoderMessages(const DecoderMessages&) = delete;
    DecoderMessages& operator=(const DecoderMessages&) = delete;

    // The decoder reported damaged data.
    bool damaged() const { return damaged_; }
    // The messages so far, joined by "; " (empty when none), which are then taken.
    std::string take();
    void note(const std::string& message, bool damage);

  private:
    DecoderMessages* outer_;
    bool damaged_ = false;
    std::vector<std::string> messages_;
};

// What is wrong with a PNG file that libpng would tell the error output of: a chunk cut short, of no
// letters' type or failing its checksum, a header (IHDR) it refuses, no end chunk, or picture data (the
// zlib stream of the IDAT chunks) that does not inflate whole to the rows the header declares. In the
// developer's words; empty when all is whole or the bytes do not begin a PNG. `header`: only what
// reading its size takes, the chunks before its picture data and that chunk's length and type.
std::string pngChunkProblem(std::string_view bytes, bool header = false);

}  // namespace kvr
