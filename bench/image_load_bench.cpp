// SPDX-License-Identifier: GPL-3.0-or-later
// Loading image files through the program's loader, from memory: the
// shipped board picture and a missing file as the baselines, the fuzz
// finding whose IDAT runs past the end, and the worst files within the
// loader's limits (1 MiB of empty IDAT chunks, of empty stored blocks, of
// text chunks, of zTXt chunks that each inflate to 16 MB, an image stream
// that goes on past the rows, and the largest 16-bit RGBA images). For the
// files that stalled it, SDL_image's PNG decoder alone, as the program
// called it before the limits, is timed too (one run each). The files are
// built once at start-up.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <cstdint>
#include <string>

#include "gfx/image_file.h"
#include "gfx/png_structure.h"
#include "support/png_bytes.h"

namespace {

bytes png_head(std::uint32_t width, std::uint32_t height, unsigned char depth, unsigned char colour_type,
               unsigned char interlace = 0)
{
    return join({png_signature, png_ihdr(width, height, depth, colour_type, interlace)});
}

// Rows of Paeth-filtered zeros for a w x h image of `pixel_bytes` bytes a
// pixel; the seven passes when interlaced.
bytes rows(std::uint32_t w, std::uint32_t h, std::uint32_t pixel_bytes, bool interlaced)
{
    static const std::uint32_t x0[7] = {0, 4, 0, 2, 0, 1, 0}, dx[7] = {8, 8, 4, 4, 2, 2, 1};
    static const std::uint32_t y0[7] = {0, 0, 4, 0, 2, 0, 1}, dy[7] = {8, 8, 8, 4, 4, 2, 2};
    bytes out;
    for (int pass = 0; pass < (interlaced ? 7 : 1); ++pass) {
        const std::uint32_t columns = interlaced ? (w > x0[pass] ? (w - x0[pass] + dx[pass] - 1) / dx[pass] : 0) : w;
        const std::uint32_t count = interlaced ? (h > y0[pass] ? (h - y0[pass] + dy[pass] - 1) / dy[pass] : 0) : h;
        for (std::uint32_t row = 0; columns > 0 && row < count; ++row) {
            out.push_back(4);
            out.insert(out.end(), std::size_t{columns} * pixel_bytes, 0);
        }
    }
    return out;
}

const bytes small_rows = rows(40, 40, 3, false);

bytes largest_rgba16(std::uint32_t w, std::uint32_t h, bool interlaced)
{
    return join({png_head(w, h, 16, 6, interlaced ? 1 : 0), png_chunk("IDAT", zlib_stream(rows(w, h, 8, interlaced))),
                 png_iend});
}

// A 40 x 40 RGB image whose file is filled up to the size limit with
// `filler` chunks in front of the image data.
bytes filled_with(const char* type, const bytes& data)
{
    bytes png = png_head(40, 40, 8, 2);
    const bytes filler = png_chunk(type, data);
    const bytes image = png_chunk("IDAT", zlib_stream(small_rows));
    while (png.size() + filler.size() + image.size() + png_iend.size() <= max_png_file_size)
        append(png, filler);
    return join({png, image, png_iend});
}

bytes empty_stored_blocks()
{
    bytes stream = {0x78, 0x01};
    while (stream.size() < max_png_file_size - 1000)
        stream.insert(stream.end(), {0x00, 0x00, 0x00, 0xFF, 0xFF});
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    bytes body(deflateBound(&z, static_cast<uLong>(small_rows.size())));
    z.next_in = const_cast<unsigned char*>(small_rows.data());
    z.avail_in = static_cast<uInt>(small_rows.size());
    z.next_out = body.data();
    z.avail_out = static_cast<uInt>(body.size());
    deflate(&z, Z_FINISH);
    body.resize(z.total_out);
    deflateEnd(&z);
    stream.insert(stream.end(), body.begin(), body.end());
    put_u32(stream, static_cast<std::uint32_t>(adler32(1, small_rows.data(), static_cast<uInt>(small_rows.size()))));
    return join({png_head(40, 40, 8, 2), png_chunk("IDAT", stream), png_iend});
}

// The image's rows, then zeros, deflated until the stream fills the file.
bytes stream_past_the_rows()
{
    z_stream z{};
    deflateInit(&z, 9);
    bytes stream(max_png_file_size - 100);
    z.next_out = stream.data();
    z.avail_out = static_cast<uInt>(stream.size());
    z.next_in = const_cast<unsigned char*>(small_rows.data());
    z.avail_in = static_cast<uInt>(small_rows.size());
    deflate(&z, Z_NO_FLUSH);
    const bytes zeros(std::size_t{16} << 20, 0);
    while (z.avail_out > 0) {
        z.next_in = const_cast<unsigned char*>(zeros.data());
        z.avail_in = static_cast<uInt>(zeros.size());
        deflate(&z, Z_NO_FLUSH);
    }
    deflateEnd(&z);
    return join({png_head(40, 40, 8, 2), png_chunk("IDAT", stream), png_iend});
}

bytes text_bomb()
{
    bytes data = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
    const bytes inflated(std::size_t{16} << 20, 0);
    const bytes compressed = zlib_stream(inflated);
    append(data, compressed);
    return data;
}

void load_from_memory(benchmark::State& state, const bytes* file)
{
    for (auto _ : state) {
        SDL_RWops* source = SDL_RWFromConstMem(file->data(), static_cast<int>(file->size()));
        SDL_Surface* image = load_png(source);
        SDL_RWclose(source);
        state.counters["loaded"] = image != nullptr;
        SDL_FreeSurface(image);
    }
    state.counters["bytes"] = static_cast<double>(file->size());
}

void decoder_alone(benchmark::State& state, const bytes* file)
{
    for (auto _ : state) {
        SDL_RWops* source = SDL_RWFromConstMem(file->data(), static_cast<int>(file->size()));
        SDL_FreeSurface(IMG_LoadPNG_RW(source));
        SDL_RWclose(source);
    }
}

void load_missing_file(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(load_png_file("/nonexistent/flipora/missing.png"));
}

} // namespace

int main(int argc, char** argv)
{
    // Each file, and whether the decoder alone is timed on it as well.
    static const struct {
        const char* name;
        bytes file;
        bool stalled_before;
    } files[] = {
        {"shipped_board_picture", read_file(std::string(FLIPORA_IMG_DIR) + "/background.png"), false},
        {"idat_past_end_finding", read_file(std::string(FLIPORA_IMAGE_SEEDS) + "/idat-past-end.png"), false},
        {"1MiB_of_empty_idat_chunks", filled_with("IDAT", {}), false},
        {"1MiB_of_text_chunks", filled_with("tEXt", {'a', 0}), false},
        {"1MiB_of_ztxt_chunks_of_16MB", filled_with("zTXt", text_bomb()), true},
        {"1MiB_of_empty_stored_blocks", empty_stored_blocks(), false},
        {"1MiB_stream_past_the_rows", stream_past_the_rows(), true},
        {"rgba16_1024x1024", largest_rgba16(1024, 1024, false), false},
        {"rgba16_1024x1024_interlaced", largest_rgba16(1024, 1024, true), false},
        {"rgba16_8192x128_interlaced", largest_rgba16(8192, 128, true), false},
    };
    benchmark::RegisterBenchmark("load/missing_file", load_missing_file)->Unit(benchmark::kMillisecond);
    for (const auto& f : files)
        benchmark::RegisterBenchmark((std::string("load/") + f.name).c_str(), load_from_memory, &f.file)
            ->Unit(benchmark::kMillisecond);
    for (const auto& f : files) {
        if (f.stalled_before)
            benchmark::RegisterBenchmark((std::string("decoder_alone/") + f.name).c_str(), decoder_alone, &f.file)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
