#include "platform/painter/png.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

#include "platform/engine/settings.h"

namespace painter {

namespace {

// libpng's simplified formats name bytes in memory order; on a little-endian machine BGRA
// bytes are the ARGB8888 words the painter uses.
constexpr bool kLittleEndian = std::endian::native == std::endian::little;
constexpr png_uint_32 kArgbFormat = kLittleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;

}  // namespace

bool decodePng(const std::string& bytes, Image& out, std::string* error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    auto fail = [&](const char* why) {
        if (error) *error = image.message[0] ? image.message : why;
        png_image_free(&image);
        return false;
    };
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return fail("not a PNG");
    // A sprite is a few thousand pixels a side at most; more is a damaged or hostile file.
    constexpr png_uint_32 kMaxSide = 16384;
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide)
        return fail("image size out of range");
    image.format = kArgbFormat;
    Image decoded(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, decoded.pixels.data(), 0, nullptr))
        return fail("damaged PNG");
    out = std::move(decoded);
    return true;
}

namespace {

void put32(std::vector<unsigned char>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(v >> shift));
}

void chunk(std::vector<unsigned char>& out, const char* type, const unsigned char* data,
           size_t size) {
    put32(out, static_cast<uint32_t>(size));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    put32(out, static_cast<uint32_t>(crc));
}

// Rows a band of the picture holds: enough for deflate to find its runs, few enough that a
// frame splits over every thread.
constexpr int kBandRows = 64;

struct Band {
    std::vector<unsigned char> raw;  // filtered rows, each led by its filter byte
    std::vector<unsigned char> packed;
    uLong adler = 0;
    bool ok = false;
};

// One band: rows filtered with "up" (screens are mostly the same from row to row) and deflated
// fast on their own, ending on a byte boundary so that the bands join into one stream.
void packBand(const Image& image, bool alpha, int y0, int y1, bool last, Band& band) {
    size_t channels = alpha ? 4 : 3, stride = 1 + static_cast<size_t>(image.width) * channels;
    band.raw.resize(stride * static_cast<size_t>(y1 - y0));
    for (int y = y0; y < y1; ++y) {
        unsigned char* o = band.raw.data() + stride * static_cast<size_t>(y - y0);
        const uint32_t* row = image.row(y);
        // "Up" takes each byte less the one above it; the first row has none above.
        const uint32_t* above = y > 0 ? image.row(y - 1) : nullptr;
        *o++ = above ? 2 : 0;
        for (int x = 0; x < image.width; ++x) {
            uint32_t p = row[x], q = above ? above[x] : 0;
            *o++ = static_cast<unsigned char>((p >> 16) - (q >> 16));
            *o++ = static_cast<unsigned char>((p >> 8) - (q >> 8));
            *o++ = static_cast<unsigned char>(p - q);
            if (alpha) *o++ = static_cast<unsigned char>((p >> 24) - (q >> 24));
        }
    }
    band.adler = adler32(1L, band.raw.data(), static_cast<uInt>(band.raw.size()));
    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    band.packed.resize(deflateBound(&z, static_cast<uLong>(band.raw.size())) + 16);
    z.next_in = band.raw.data();
    z.avail_in = static_cast<uInt>(band.raw.size());
    z.next_out = band.packed.data();
    z.avail_out = static_cast<uInt>(band.packed.size());
    int result = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    band.ok = last ? result == Z_STREAM_END : result == Z_OK && z.avail_in == 0;
    band.packed.resize(band.packed.size() - z.avail_out);
    deflateEnd(&z);
    band.raw = {};
}

}  // namespace

bool encodePng(const Image& image, std::vector<unsigned char>& out, std::string* error,
               BandPool* pool) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    if (image.empty() || image.pixels.size() < static_cast<size_t>(image.width) * image.height)
        return fail("nothing to write");
    bool alpha = std::any_of(image.pixels.begin(), image.pixels.end(),
                             [](uint32_t p) { return (p >> 24) != 255; });
    int bands = (image.height + kBandRows - 1) / kBandRows;
    std::vector<Band> packed(static_cast<size_t>(bands));
    try {
        auto job = [&](int i) {
            int y0 = i * kBandRows, y1 = std::min(image.height, y0 + kBandRows);
            packBand(image, alpha, y0, y1, i == bands - 1, packed[static_cast<size_t>(i)]);
        };
        if (pool) {
            pool->run(bands, job);
        } else {
            for (int i = 0; i < bands; ++i) job(i);
        }
        // The bands' streams joined: a zlib header, the deflate blocks, the whole checksum.
        std::vector<unsigned char> idat = {0x78, 0x01};
        for (const Band& b : packed) {
            if (!b.ok) return fail("compression failed");
            idat.insert(idat.end(), b.packed.begin(), b.packed.end());
        }
        uLong adler = 1;
        for (int i = 0; i < bands; ++i) {
            int rows = std::min(image.height, (i + 1) * kBandRows) - i * kBandRows;
            auto size =
                static_cast<z_off_t>(static_cast<size_t>(rows) *
                                     (1 + static_cast<size_t>(image.width) * (alpha ? 4 : 3)));
            adler = i == 0 ? packed[0].adler
                           : adler32_combine(adler, packed[static_cast<size_t>(i)].adler, size);
        }
        put32(idat, static_cast<uint32_t>(adler));
        out.clear();
        out.reserve(idat.size() + 64);
        const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        out.insert(out.end(), signature, signature + 8);
        std::vector<unsigned char> header;
        put32(header, static_cast<uint32_t>(image.width));
        put32(header, static_cast<uint32_t>(image.height));
        // 8 bits a channel, RGB or RGBA, deflate, adaptive filters, no interlace.
        header.insert(header.end(), {8, static_cast<unsigned char>(alpha ? 6 : 2), 0, 0, 0});
        chunk(out, "IHDR", header.data(), header.size());
        chunk(out, "IDAT", idat.data(), idat.size());
        chunk(out, "IEND", nullptr, 0);
    } catch (const std::bad_alloc&) {
        return fail("out of memory while encoding");
    }
    return true;
}

bool writePngAtomically(const Image& image, const std::string& path, std::string* error,
                        BandPool* pool) {
    std::vector<unsigned char> bytes;
    if (!encodePng(image, bytes, error, pool)) return false;
    // A temporary file in the same folder, then one rename: a reader never sees half a file.
    if (!engine::writeFileAtomically(path, bytes.data(), bytes.size())) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace painter
