#pragma once
// How a decode learns that its picture's data is damaged. The JPEG decoder reports a file cut short
// or overwritten only as a warning ("Corrupt JPEG data", "Premature end of JPEG file") and answers a
// picture grey where the data failed; libpng writes its errors on the error output itself, and the BMP
// and GIF decoders answer a picture cut short in part without a word, so a PNG's, BMP's and GIF's
// structure is checked before it is decoded. The decoders' messages belong in the developer log.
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

// The kinds of picture the game decodes, told by their first bytes; any other is none it shows.
enum class PictureKind { Unknown, Png, Jpeg, Gif, Bmp };
PictureKind pictureKindOf(std::string_view bytes);
// The image reader's name of the kind ("PNG", "JPG", "GIF", "BMP"); null for Unknown.
const char* readerFormat(PictureKind kind);

// What is wrong with a picture file that its decoder would show only in part or tell the error output
// of, in the developer's words; empty when all is whole, and for a JPEG (its decoder's warnings tell
// its damage) or bytes of no kind above. `header`: only what reading its size takes. Picks the check
// below by the bytes' kind.
std::string pictureProblem(std::string_view bytes, bool header = false);

// A PNG: a chunk cut short, of no letters' type or failing its checksum, a header (IHDR) it refuses, a
// critical chunk it does not know, a palette (PLTE) of no whole entries, doubled, after the picture
// data or missing before that of a palette picture, no end chunk, or picture data (the zlib stream of
// the IDAT chunks) that does not inflate whole to the rows the header declares. `header`: the chunks
// before its picture data and that chunk's length and type.
std::string pngChunkProblem(std::string_view bytes, bool header = false);

// A BMP: its file and info headers, a bit depth and compression the decoder reads, colour masks that
// take a bit of the pixel, its colour table and pixel-data offset within the file; then (not with `header`)
// its rows within the file, or a compressed picture's runs within its rows up to their end mark.
std::string bmpProblem(std::string_view bytes, bool header = false);

// A GIF: its screen descriptor and colour table; then (not with `header`) every block whole up to the
// trailer, and each frame's compressed data giving at least the pixels the frame declares.
std::string gifProblem(std::string_view bytes, bool header = false);

}  // namespace kvr
