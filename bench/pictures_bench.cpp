// Three recommendation pictures of 512 x 512 (two PNG, one JPEG) downloaded from the local
// test server over TLS and decoded, as the recommendation slots fetch them: TextureRequest
// on the engine's frame-polled client, side by side, against a plain libcurl multi handle
// fetching the same bytes (into bodies it keeps for the next round) and libpng and
// libjpeg-turbo decoding them directly into three pictures, in the same run.
#include "PictureSamples.h"
#include "RatioReporter.h"
#include "platform/engine/Engine.h"
#include "platform/graphics/JpegCodec.h"
#include "platform/graphics/PngCodec.h"
#include "platform/http/HttpClient.h"
#include "platform/http/TextureRequest.h"
#include "support/server/TestHttpServer.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Both benchmarks check against this: the engine's texture must be this wide, and a directly
// decoded picture must hold SIDE * SIDE * 4 bytes.
constexpr int SIDE = 512;

struct Picture {
    std::string path;
    std::string bytes;
    bool jpeg;
};

// Encodes the three pictures once in its constructor. The bytes member sums their encoded sizes,
// so both benchmarks report throughput in downloaded bytes, not decoded pixels.
struct Pictures {
    std::array<Picture, 3> items;
    std::size_t bytes = 0;

    Pictures() {
        std::string error;
        items[0] = {"/media/first.png", *Platform::PngCodec::Encode(Bench::Artwork(SIDE, 1), error), false};
        items[1] = {"/media/second.jpg", *Platform::JpegCodec::Encode(Bench::Artwork(SIDE, 2), 85, error), true};
        items[2] = {"/media/third.png", *Platform::PngCodec::Encode(Bench::Artwork(SIDE, 3), error), false};
        for (const auto& p : items) bytes += p.bytes.size();
    }
};

// Built on the first call and shared from then on. main makes that call before the benchmarks run,
// which keeps the encoding out of their timings.
const Pictures& ThePictures() {
    static const Pictures pictures;
    return pictures;
}

// One server for both benchmarks, created on first use. The second static's initialiser registers
// the three answers exactly once, however often this is called.
Testing::TestHttpServer& Server() {
    static Testing::TestHttpServer server(Testing::TestHttpServer::Scheme::Https, 16);
    static const bool answered = [] {
        for (const auto& p : ThePictures().items)
            server.Answer("GET", p.path, {200, p.bytes, p.jpeg ? "image/jpeg" : "image/png"});
        return true;
    }();
    (void)answered;
    return server;
}

void DownloadOurs(benchmark::State& state) {
    // The process id keeps runs going on at the same time out of each other's directories.
    const auto dir = std::filesystem::temp_directory_path() / ("pimapp-bench-pictures-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        // The inner block ends the engine's life before remove_all deletes the directory it was
        // given.
        Platform::Engine engine(Platform::EngineConfig{dir, dir});
        auto& http = Platform::Http::HttpClient::Of(engine);
        const auto ca = Testing::TestHttpServer::CaFile();
        for (auto _ : state) {
            std::array<Platform::Http::TextureRequest, 3> requests{
                Platform::Http::TextureRequest::Get(engine, Server().Origin() + ThePictures().items[0].path, ca),
                Platform::Http::TextureRequest::Get(engine, Server().Origin() + ThePictures().items[1].path, ca),
                Platform::Http::TextureRequest::Get(engine, Server().Origin() + ThePictures().items[2].path, ca)};
            const auto done = [&] {
                for (const auto& r : requests)
                    if (!r.IsDone()) return false;
                return true;
            };
            // Each turn waits at most 100 ms for network activity, then steps the engine whether
            // or not any came. The step passes zero elapsed time, and the loop ends only when all
            // three requests are done.
            while (!done()) {
                http.WaitForActivity(std::chrono::milliseconds(100));
                engine.Step(0.0f);
            }
            for (const auto& r : requests)
                if (r.texture() == nullptr || r.texture()->width != SIDE) state.SkipWithError("a picture did not come");
        }
    }
    std::filesystem::remove_all(dir);
    // The rate counts a whole set of three pictures for each iteration.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * ThePictures().bytes));
}

// libcurl may deliver a body in several pieces, so each is appended. Returning any count other
// than the one received would make libcurl abort the transfer.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// The easy handles and the multi handle outlive the iterations, so later rounds can reuse
// connections already open.
void DownloadBaseline(benchmark::State& state) {
    CURLM* multi = curl_multi_init();
    std::array<CURL*, 3> easies{};
    std::array<std::string, 3> bodies;
    for (std::size_t i = 0; i < easies.size(); ++i) {
        easies[i] = curl_easy_init();
        const auto url = Server().Origin() + ThePictures().items[i].path;
        // libcurl copies string options, so url may go out of scope after this call.
        curl_easy_setopt(easies[i], CURLOPT_URL, url.c_str());
        curl_easy_setopt(easies[i], CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
        curl_easy_setopt(easies[i], CURLOPT_CAINFO, Testing::TestHttpServer::CaFile().c_str());
        curl_easy_setopt(easies[i], CURLOPT_WRITEFUNCTION, &Collect);
        // Only the pointer is stored here, so bodies must stay in place until the handles are
        // done.
        curl_easy_setopt(easies[i], CURLOPT_WRITEDATA, &bodies[i]);
    }
    for (auto _ : state) {
        // Three pictures to show at the end, as ours has: each its own pixels.
        std::array<std::vector<std::uint8_t>, 3> rgba;
        for (std::size_t i = 0; i < easies.size(); ++i) {
            // Collect appends, so without this a second round would add its picture after the
            // first one's bytes.
            bodies[i].clear();
            curl_multi_add_handle(multi, easies[i]);
        }
        // Starts at 1 only to enter the loop; curl_multi_perform then writes the real count.
        int running = 1;
        while (running > 0) {
            curl_multi_perform(multi, &running);
            // Skipped once nothing is running, as a wait then could cost up to 100 ms of measured
            // time.
            if (running > 0) curl_multi_poll(multi, nullptr, 0, 100, nullptr);
        }
        for (std::size_t i = 0; i < easies.size(); ++i) {
            // A handle still attached would be refused by the next round's curl_multi_add_handle;
            // removing and adding it again is what restarts the transfer.
            curl_multi_remove_handle(multi, easies[i]);
            const bool ok = ThePictures().items[i].jpeg ? Bench::DecodeJpegDirectly(bodies[i], rgba[i])
                                                        : Bench::DecodePngDirectly(bodies[i], rgba[i]);
            // Four bytes a pixel: 512 * 512 * 4 = 1048576. A body that is not a whole picture is
            // caught here too.
            if (!ok || rgba[i].size() != static_cast<std::size_t>(SIDE * SIDE * 4))
                state.SkipWithError("a picture did not come");
        }
    }
    for (CURL* easy : easies) curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * ThePictures().bytes));
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Runs before the benchmarks create any handles, and is paired with the cleanup at the end.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const auto& pictures = ThePictures().items;
    std::printf("pictures: %dx%d, PNG %zu bytes, JPEG %zu bytes, PNG %zu bytes, over TLS on 127.0.0.1\n", SIDE, SIDE,
                pictures[0].bytes.size(), pictures[1].bytes.size(), pictures[2].bytes.size());
    // Real time is used because much of the work is waiting on the network, which the thread's CPU
    // time would leave out.
    benchmark::RegisterBenchmark("ThreePictures/ours", DownloadOurs)->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ThreePictures/baseline", DownloadBaseline)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    Bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    curl_global_cleanup();
    return 0;
}
