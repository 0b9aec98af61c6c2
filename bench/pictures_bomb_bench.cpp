// A 1 MB PNG whose header asks for 1024 x 1024 grey pixels (1 MB of rows) and whose image
// data inflates to 1 GiB: PngCodec refusing it against libpng's simplified reader, which
// reads the rows and then inflates the rest to check it, with only a warning, in the same run.
#include "PictureSamples.h"
#include "RatioReporter.h"
#include "platform/graphics/PngCodec.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t SIDE = 1024;
constexpr std::size_t INFLATED = std::size_t{1} << 30;

void PutBigEndian(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>(value >> (24 - 8 * i));
}

std::string Chunk(const std::string& type, const std::string& data) {
    std::string chunk;
    PutBigEndian(chunk, static_cast<std::uint32_t>(data.size()));
    chunk += type + data;
    PutBigEndian(chunk, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(chunk.data() + 4),
                                                         static_cast<uInt>(data.size() + 4))));
    return chunk;
}

// Zero bytes, deflated as a stream: rows of black with filter 0, and far more of them.
std::string Bomb() {
    z_stream stream{};
    deflateInit(&stream, 9);
    const std::vector<Bytef> zeros(std::size_t{1} << 20, 0);
    std::string deflated;
    std::vector<Bytef> out(1 << 16);
    for (std::size_t fed = 0; fed < INFLATED; fed += zeros.size()) {
        stream.next_in = const_cast<Bytef*>(zeros.data());
        stream.avail_in = static_cast<uInt>(zeros.size());
        const int flush = fed + zeros.size() >= INFLATED ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, flush);
            deflated.append(reinterpret_cast<const char*>(out.data()), out.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    std::string header;
    PutBigEndian(header, SIDE);
    PutBigEndian(header, SIDE);
    header += std::string("\x08\x00\x00\x00\x00", 5);  // 8-bit grey, not interlaced
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", deflated) + Chunk("IEND", "");
}

const std::string& TheBomb() {
    static const std::string bomb = Bomb();
    return bomb;
}

void RefuseOurs(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        if (Platform::PngCodec::Decode(TheBomb(), error) || error.empty()) state.SkipWithError("the bomb decoded");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TheBomb().size()));
}

void ReadBaseline(benchmark::State& state) {
    std::vector<std::uint8_t> rgba;
    for (auto _ : state)
        if (!Bench::DecodePngDirectly(TheBomb(), rgba)) state.SkipWithError("libpng refused the bomb");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TheBomb().size()));
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::printf("bomb: %u x %u grey, %zu bytes of PNG inflating to %zu\n", SIDE, SIDE, TheBomb().size(), INFLATED);
    benchmark::RegisterBenchmark("PictureBomb/ours", RefuseOurs)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PictureBomb/baseline", ReadBaseline)->Unit(benchmark::kMillisecond);
    Bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
