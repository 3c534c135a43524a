// SPDX-License-Identifier: GPL-3.0-or-later
// The structure check of image files: which files are turned away before
// the decoder sees them, and what the decoder is given of the others. The
// files are built chunk by chunk; the check reads no CRC.
#include <gtest/gtest.h>

#include <cstdint>

#include "gfx/png_structure.h"
#include "support/png_bytes.h"

namespace {

// An IDAT chunk whose stream inflates to `size` bytes.
bytes idat_of(std::size_t size)
{
    return png_chunk("IDAT", zlib_stream(bytes(size, 0)));
}

// The result is what the decoder would be given. An empty result means that the file was turned
// away, which is how the tests below tell the two outcomes apart.
bytes checked(const bytes& file)
{
    return decodable_png(file.data(), file.size());
}

// The rows of a 40 x 40 RGB image: a filter-type byte and 120 bytes each.
const bytes idat = idat_of(40 * 121);

// A file of exactly `size` bytes: a small image, then padding after IEND.
bytes file_of_size(std::size_t size)
{
    // The size must be at least that of the small image, as resize would otherwise cut the image
    // short instead of padding it.
    bytes file = join({png_signature, png_ihdr(40, 40), idat, png_iend});
    file.resize(size, 0);
    return file;
}

TEST(png_structure, a_file_of_image_chunks_is_decoded_as_it_stands)
{
    const bytes stream = zlib_stream(bytes(40 * 121, 0));
    // The compressed stream runs on across the IDAT chunks, with an empty one in the middle. The
    // result is compared byte for byte, so the check must keep this split rather than merge the
    // chunks.
    const bytes first(stream.begin(), stream.begin() + 5), rest(stream.begin() + 5, stream.end());
    const bytes file = join({png_signature, png_ihdr(40, 40), png_chunk("PLTE", bytes(6, 1)), png_chunk("tRNS", {0}),
                             png_chunk("IDAT", first), png_chunk("IDAT"), png_chunk("IDAT", rest), png_iend});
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
        // Bits are rounded up to whole bytes in each row: 9 pixels of 1 bit take 2 bytes, 3 pixels
        // of 4 bits also 2. Interlacing changes the sum, since each pass has filter bytes of its
        // own: the 8 x 8 RGB image needs 207 bytes in passes but would need 8 * 25 = 200 without
        // them.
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
        // The 3 x 1 palette image gets no PLTE chunk here and must still pass: the check does not
        // turn a file away for a missing palette.
        const bytes head = join({png_signature, png_ihdr(c.width, c.height, c.bit_depth, c.colour_type, c.interlace)});
        EXPECT_FALSE(checked(join({head, idat_of(c.rows), png_iend})).empty()) << c.width << " x " << c.height;
        EXPECT_FALSE(checked(join({head, idat_of(c.rows / 2), png_iend})).empty())
            << c.width << " x " << c.height << ", too little data: the decoder stops there";
        // The exact size passes and a single byte more fails, so an error of one in the row
        // arithmetic shows up in one of the two expectations.
        EXPECT_TRUE(checked(join({head, idat_of(c.rows + 1), png_iend})).empty())
            << c.width << " x " << c.height << ", one byte more";
    }
}

TEST(png_structure, a_damaged_stream_is_left_to_the_decoder)
{
    // Bytes of 0x55 are no zlib stream, as the low four bits of the first byte would have to be 8.
    // Nothing is inflated, so no limit is passed and the file comes back unchanged.
    const bytes file = join({png_signature, png_ihdr(40, 40), png_chunk("IDAT", bytes(20, 0x55)), png_iend});
    EXPECT_EQ(checked(file), file);
}

TEST(png_structure, other_chunks_are_left_out_and_the_order_kept)
{
    // The contents of these chunks are mere filler: they are dropped by their type, while PLTE is
    // critical and stays.
    const bytes text = png_chunk("tEXt", {'a', 0, 'b'});
    const bytes compressed_text = png_chunk("zTXt", bytes(500, 0x78));
    const bytes profile = png_chunk("iCCP", bytes(300, 1));
    const bytes palette = png_chunk("PLTE", bytes(6, 1));
    const bytes file = join({png_signature, png_ihdr(40, 40), text, profile, palette, compressed_text, idat,
                             png_chunk("tIME", bytes(7, 0)), png_chunk("prVt"), png_iend});
    EXPECT_EQ(checked(file), join({png_signature, png_ihdr(40, 40), palette, idat, png_iend}));
}

TEST(png_structure, the_copy_ends_at_iend)
{
    const bytes image = join({png_signature, png_ihdr(40, 40), idat});
    EXPECT_EQ(checked(image), join({image, png_iend})) << "no IEND: one is added";
    EXPECT_EQ(checked(join({image, png_iend, bytes(100, 0xFF)})), join({image, png_iend})) << "bytes after IEND";
    // The same length before IEND would get the file refused. Here it does no harm, because
    // reading stops at IEND.
    EXPECT_EQ(checked(join({image, png_iend, png_chunk("IDAT", {}, 0xFFFFFFF0u)})), join({image, png_iend}))
        << "a lying chunk after IEND";
}

TEST(png_structure, files_of_unsound_structure_are_turned_away)
{
    bytes bad_signature = png_signature;
    bad_signature[1] = 'Q';
    // The last 13 bytes of the IHDR data and 4 of its CRC end this head, so cutting 5 bytes below
    // removes the CRC and one data byte.
    const bytes head = join({png_signature, png_ihdr(40, 40)});
    const struct {
        const char* what;
        // The third argument of png_chunk is the length the chunk declares, whatever it holds.
        // With 20 bytes of data and a declared 21, the 4 CRC bytes no longer fit by one. A length
        // of 2^32 - 1 plus those 4 would wrap to 3 in 32 bits and seem to fit. The zTXt case shows
        // that lengths count even for chunks that would be left out.
        bytes file;
    } cases[] = {
        {"an empty file", {}},
        {"the signature alone", png_signature},
        {"a wrong signature", join({bad_signature, png_ihdr(40, 40), idat, png_iend})},
        {"IHDR not first", join({png_signature, png_chunk("tEXt", {'a', 0}), png_ihdr(40, 40), idat, png_iend})},
        {"IHDR of 12 bytes", join({png_signature, png_chunk("IHDR", bytes(12, 1)), idat, png_iend})},
        {"IHDR cut short", bytes(head.begin(), head.end() - 5)},
        {"an IDAT that declares 1,577,058,930 bytes in a short file",
         join({head, png_chunk("IDAT", bytes(600, 0x55), 1577058930u)})},
        {"a length one past the end", join({head, png_chunk("IDAT", bytes(20, 0x55), 21)})},
        {"a length of 2^32 - 1", join({head, png_chunk("IDAT", bytes(20, 0x55), 0xFFFFFFFFu), png_iend})},
        {"a lying ancillary chunk", join({head, png_chunk("zTXt", bytes(20, 0x55), 0x7FFFFFFFu), idat, png_iend})},
        {"a chunk header cut short", join({head, idat, bytes(png_iend.begin(), png_iend.begin() + 7)})},
        {"a chunk without its CRC", join({head, idat, bytes(png_iend.begin(), png_iend.begin() + 8)})},
        {"an unknown critical chunk", join({head, png_chunk("ABCD"), idat, png_iend})},
        {"a stream that goes on past the image's rows", join({head, idat_of(40 * 121 + 1000000), png_iend})},
        {"an RGB image of 4 bits", join({png_signature, png_ihdr(40, 40, 4, 2), idat, png_iend})},
        {"a palette image of 16 bits", join({png_signature, png_ihdr(40, 40, 16, 3), idat, png_iend})},
        {"a grey image of 3 bits", join({png_signature, png_ihdr(40, 40, 3, 0), idat, png_iend})},
        {"colour type 5", join({png_signature, png_ihdr(40, 40, 8, 5), idat, png_iend})},
        {"interlace method 2", join({png_signature, png_ihdr(40, 40, 8, 2, 2), idat, png_iend})},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(checked(c.file).empty()) << c.what;
    EXPECT_TRUE(decodable_png(nullptr, 0).empty()) << "no bytes";
}

TEST(png_structure, width_height_and_pixel_count_are_limited)
{
    const struct {
        std::uint32_t width, height;
        // The side limit and the pixel limit act separately: max_png_side + 1 by 1 has few pixels
        // and fails on its side alone. 1024 x 1024 is 1,048,576 pixels and passes, 1025 x 1024 is
        // 1,049,600 and does not. 0x80000000 x 2 would wrap to 0 in 32 bits.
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
        // One byte of image data is less than any of the accepted images needs, and too little
        // data is no reason for refusal, so the outcome rests on the dimensions.
        const bytes file = join({png_signature, png_ihdr(c.width, c.height), idat_of(1), png_iend});
        EXPECT_EQ(!checked(file).empty(), c.accepted) << c.width << " x " << c.height;
    }
}

TEST(png_structure, files_over_the_size_limit_are_turned_away)
{
    // The padding counts towards the limit although the copy would leave it out.
    EXPECT_FALSE(checked(file_of_size(max_png_file_size)).empty());
    EXPECT_TRUE(checked(file_of_size(max_png_file_size + 1)).empty());
}

} // namespace
