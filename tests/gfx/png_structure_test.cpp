// The structure check of image files: which files are turned away before
// the decoder sees them, and what the decoder is given of the others. The
// files are built here chunk by chunk; the check reads no CRC, so theirs
// are left zero.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/png_structure.h"

namespace {

using bytes = std::vector<unsigned char>;

const bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
const bytes iend_chunk = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};

void put_u32(bytes& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

// A chunk of `type` with `data`, declaring `declared` bytes of data.
bytes chunk(const char* type, const bytes& data, std::uint32_t declared)
{
    bytes out;
    put_u32(out, declared);
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put_u32(out, 0);
    return out;
}

bytes chunk(const char* type, const bytes& data = {})
{
    return chunk(type, data, static_cast<std::uint32_t>(data.size()));
}

bytes ihdr(std::uint32_t width, std::uint32_t height, unsigned char bit_depth = 8, unsigned char colour_type = 2,
           unsigned char interlace = 0)
{
    bytes data;
    put_u32(data, width);
    put_u32(data, height);
    data.insert(data.end(), {bit_depth, colour_type, 0, 0, interlace});
    return chunk("IHDR", data);
}

bytes compressed(std::size_t size)
{
    const bytes raw(size, 0);
    uLongf length = compressBound(static_cast<uLong>(size));
    bytes out(length);
    compress(out.data(), &length, raw.data(), static_cast<uLong>(size));
    out.resize(length);
    return out;
}

// An IDAT chunk whose stream inflates to `size` bytes.
bytes idat_of(std::size_t size)
{
    return chunk("IDAT", compressed(size));
}

bytes join(std::initializer_list<bytes> parts)
{
    bytes out;
    for (const bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

bytes checked(const bytes& file)
{
    return decodable_png(file.data(), file.size());
}

// The rows of a 40 x 40 RGB image: a filter-type byte and 120 bytes each.
const bytes idat = idat_of(40 * 121);

// A file of exactly `size` bytes: a small image, then padding after IEND.
bytes file_of_size(std::size_t size)
{
    bytes file = join({signature, ihdr(40, 40), idat, iend_chunk});
    file.resize(size, 0);
    return file;
}

TEST(png_structure, a_file_of_image_chunks_is_decoded_as_it_stands)
{
    const bytes stream = compressed(40 * 121);
    const bytes first(stream.begin(), stream.begin() + 5), rest(stream.begin() + 5, stream.end());
    const bytes file = join({signature, ihdr(40, 40), chunk("PLTE", bytes(6, 1)), chunk("tRNS", {0}),
                             chunk("IDAT", first), chunk("IDAT"), chunk("IDAT", rest), iend_chunk});
    EXPECT_EQ(checked(file), file);
}

TEST(png_structure, image_data_may_inflate_to_the_rows_and_no_more)
{
    // Width, height, bit depth, colour type, interlace, and the size of the
    // rows: a filter-type byte and whole bytes of pixels each, for every
    // pass of an interlaced image that has pixels.
    const struct {
        std::uint32_t width, height;
        unsigned char bit_depth, colour_type, interlace;
        std::size_t rows;
    } cases[] = {
        {1077, 17, 8, 2, 0, 17 * (1 + 3231)},
        {320, 200, 16, 6, 0, 200 * (1 + 2560)},
        {9, 2, 1, 0, 0, 2 * (1 + 2)},
        {3, 1, 4, 3, 0, 1 + 2},
        {5, 5, 8, 4, 0, 5 * (1 + 10)},
        // Passes 1 to 7 of 3 x 3, columns x rows: 1 x 1, none, none, 1 x 1,
        // 2 x 1, 1 x 2, 3 x 1.
        {3, 3, 8, 0, 1, 2 + 2 + 3 + 2 * 2 + 4},
        // 8 x 8 RGB: 1 x 1, 1 x 1, 2 x 1, 2 x 2, 4 x 2, 4 x 4, 8 x 4.
        {8, 8, 8, 2, 1, 4 + 4 + 7 + 2 * 7 + 2 * 13 + 4 * 13 + 4 * 25},
        {1, 1, 8, 2, 1, 4},
    };
    for (const auto& c : cases) {
        const bytes head = join({signature, ihdr(c.width, c.height, c.bit_depth, c.colour_type, c.interlace)});
        EXPECT_FALSE(checked(join({head, idat_of(c.rows), iend_chunk})).empty()) << c.width << " x " << c.height;
        EXPECT_FALSE(checked(join({head, idat_of(c.rows / 2), iend_chunk})).empty())
            << c.width << " x " << c.height << ", too little data: the decoder stops there";
        EXPECT_TRUE(checked(join({head, idat_of(c.rows + 1), iend_chunk})).empty())
            << c.width << " x " << c.height << ", one byte more";
    }
}

TEST(png_structure, a_damaged_stream_is_left_to_the_decoder)
{
    const bytes file = join({signature, ihdr(40, 40), chunk("IDAT", bytes(20, 0x55)), iend_chunk});
    EXPECT_EQ(checked(file), file);
}

TEST(png_structure, other_chunks_are_left_out_and_the_order_kept)
{
    const bytes text = chunk("tEXt", {'a', 0, 'b'});
    const bytes compressed_text = chunk("zTXt", bytes(500, 0x78));
    const bytes profile = chunk("iCCP", bytes(300, 1));
    const bytes palette = chunk("PLTE", bytes(6, 1));
    const bytes file = join({signature, ihdr(40, 40), text, profile, palette, compressed_text, idat,
                             chunk("tIME", bytes(7, 0)), chunk("prVt"), iend_chunk});
    EXPECT_EQ(checked(file), join({signature, ihdr(40, 40), palette, idat, iend_chunk}));
}

TEST(png_structure, the_copy_ends_at_iend)
{
    const bytes image = join({signature, ihdr(40, 40), idat});
    EXPECT_EQ(checked(image), join({image, iend_chunk})) << "no IEND: one is added";
    EXPECT_EQ(checked(join({image, iend_chunk, bytes(100, 0xFF)})), join({image, iend_chunk}))
        << "bytes after IEND";
    EXPECT_EQ(checked(join({image, iend_chunk, chunk("IDAT", {}, 0xFFFFFFF0u)})), join({image, iend_chunk}))
        << "a lying chunk after IEND";
}

TEST(png_structure, files_of_unsound_structure_are_turned_away)
{
    bytes bad_signature = signature;
    bad_signature[1] = 'Q';
    const bytes head = join({signature, ihdr(40, 40)});
    const struct {
        const char* what;
        bytes file;
    } cases[] = {
        {"an empty file", {}},
        {"the signature alone", signature},
        {"a wrong signature", join({bad_signature, ihdr(40, 40), idat, iend_chunk})},
        {"IHDR not first", join({signature, chunk("tEXt", {'a', 0}), ihdr(40, 40), idat, iend_chunk})},
        {"IHDR of 12 bytes", join({signature, chunk("IHDR", bytes(12, 1)), idat, iend_chunk})},
        {"IHDR cut short", bytes(head.begin(), head.end() - 5)},
        {"an IDAT that declares 1,577,058,930 bytes in a short file",
         join({head, chunk("IDAT", bytes(600, 0x55), 1577058930u)})},
        {"a length one past the end", join({head, chunk("IDAT", bytes(20, 0x55), 21)})},
        {"a length of 2^32 - 1", join({head, chunk("IDAT", bytes(20, 0x55), 0xFFFFFFFFu), iend_chunk})},
        {"a lying ancillary chunk", join({head, chunk("zTXt", bytes(20, 0x55), 0x7FFFFFFFu), idat, iend_chunk})},
        {"a chunk header cut short", join({head, idat, bytes(iend_chunk.begin(), iend_chunk.begin() + 7)})},
        {"a chunk without its CRC", join({head, idat, bytes(iend_chunk.begin(), iend_chunk.begin() + 8)})},
        {"an unknown critical chunk", join({head, chunk("ABCD"), idat, iend_chunk})},
        {"a stream that goes on past the image's rows",
         join({head, idat_of(40 * 121 + 1000000), iend_chunk})},
        {"an RGB image of 4 bits", join({signature, ihdr(40, 40, 4, 2), idat, iend_chunk})},
        {"a palette image of 16 bits", join({signature, ihdr(40, 40, 16, 3), idat, iend_chunk})},
        {"a grey image of 3 bits", join({signature, ihdr(40, 40, 3, 0), idat, iend_chunk})},
        {"colour type 5", join({signature, ihdr(40, 40, 8, 5), idat, iend_chunk})},
        {"interlace method 2", join({signature, ihdr(40, 40, 8, 2, 2), idat, iend_chunk})},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(checked(c.file).empty()) << c.what;
    EXPECT_TRUE(decodable_png(nullptr, 0).empty()) << "no bytes";
}

TEST(png_structure, width_height_and_pixel_count_are_limited)
{
    const struct {
        std::uint32_t width, height;
        bool accepted;
    } cases[] = {
        {1, 1, true},
        {max_png_side, max_png_pixels / max_png_side, true},
        {max_png_pixels / max_png_side, max_png_side, true},
        {1024, 1024, true},
        {0, 40, false},
        {40, 0, false},
        {max_png_side + 1, 1, false},
        {1, max_png_side + 1, false},
        {1025, 1024, false},
        {max_png_side, max_png_side, false},
        {0xFFFFFFFFu, 0xFFFFFFFFu, false},
        {0x80000000u, 2, false},
    };
    for (const auto& c : cases) {
        const bytes file = join({signature, ihdr(c.width, c.height), idat_of(1), iend_chunk});
        EXPECT_EQ(!checked(file).empty(), c.accepted) << c.width << " x " << c.height;
    }
}

TEST(png_structure, files_over_the_size_limit_are_turned_away)
{
    EXPECT_FALSE(checked(file_of_size(max_png_file_size)).empty());
    EXPECT_TRUE(checked(file_of_size(max_png_file_size + 1)).empty());
}

} // namespace
