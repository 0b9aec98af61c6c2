/*
 * Checks picture downloads from request to decoded texture. The bytes come over plain HTTP, are
 * decoded away from the frame, and the request is done once the result is handed back at a later
 * frame. Failures are kept apart: `error` tells of an address, transfer, size limit or abort,
 * while `decodeError` tells of bytes that arrived whole but are no picture. Each test serves its
 * replies before it asks for them and steps the engine until the request is done.
 */
#include "platform/graphics/JpegCodec.h"
#include "platform/graphics/PngCodec.h"
#include "platform/http/HttpClient.h"
#include "platform/http/TextureRequest.h"
#include "support/ServiceFixture.h"

#include <gmock/gmock.h>

using namespace Platform;
using namespace Platform::Http;
using ::testing::HasSubstr;
using Testing::Reply;
using Testing::TestHttpServer;

namespace {

// Fills each of the four channels, alpha included, with the shade: Plain(8, 200) is 8 * 8 * 4 =
// 256 bytes of 200.
Texture2D Plain(int side, std::uint8_t shade) {
    return {side, side, std::vector<std::uint8_t>(static_cast<std::size_t>(side * side * 4), shade)};
}

}  // namespace

// Made before the engine, so that the client closes its connections first.
struct PictureServer {
    TestHttpServer server{TestHttpServer::Scheme::Http, 8};
};

// The order of the bases matters: they are built left to right and destroyed in reverse, so the
// engine goes before the server.
class TextureRequestTest : public PictureServer, public Testing::EngineFixture {
protected:
    std::string Url(const std::string& path) const { return server.Origin() + path; }
    void Serve(const std::string& path, Reply reply) { server.Answer("GET", path, std::move(reply)); }
    // Frames until the request is done; a streamed body takes a frame per few chunks.
    bool Finish(const TextureRequest& request) {
        // The frame limit ends the loop for a request that never finishes; the caller then gets
        // false. Waiting for activity before each step, at most 100 ms, keeps the loop from
        // spinning through its frames before the data is there.
        for (int frame = 0; frame < 20000 && !request.IsDone(); ++frame) {
            HttpClient::Of(engine).WaitForActivity(std::chrono::milliseconds(100));
            engine.Step(0.0f);
        }
        return request.IsDone();
    }
};

TEST_F(TextureRequestTest, PngAndJpegPicturesArriveDecoded) {
    std::string error;
    Serve("/a.png", {200, PngCodec::Encode(Plain(8, 200), error).value(), "image/png"});
    Serve("/b.jpg", {200, JpegCodec::Encode(Plain(24, 120), 90, error).value(), "image/jpeg"});
    // Both requests are under way together, so finishing the first may already have brought in
    // part or all of the second.
    const auto png = TextureRequest::Get(engine, Url("/a.png"));
    const auto jpeg = TextureRequest::Get(engine, Url("/b.jpg"));
    EXPECT_FALSE(png.IsDone());
    ASSERT_TRUE(Finish(png) && Finish(jpeg));
    EXPECT_EQ(png.error(), "");
    ASSERT_NE(png.texture(), nullptr);
    // PNG is lossless, so the pixels must match byte for byte. JPEG is not, so only the size of
    // that picture is compared.
    EXPECT_EQ(png.texture()->rgba, Plain(8, 200).rgba);
    ASSERT_NE(jpeg.texture(), nullptr);
    EXPECT_EQ(jpeg.texture()->width, 24);
    EXPECT_EQ(png.texture(), png.texture()) << "decoded once";
    // A plain GET: none of our headers.
    for (const auto& request : server.Requests()) {
        EXPECT_EQ(request.method, "GET");
        EXPECT_FALSE(request.Header("X-pimpimpim-app-token"));
    }
}

// The bytes are decoded off the frame: the request is done only once the picture is handed
// back, at a frame after the one its bytes came in.
TEST_F(TextureRequestTest, APictureIsDoneOnlyOnceDecoded) {
    std::string error;
    Serve("/a.png", {200, PngCodec::Encode(Plain(8, 30), error).value(), "image/png"});
    const auto request = TextureRequest::Get(engine, Url("/a.png"));
    // Nothing in flight means that the transfer is over, not that the picture is ready: decoding
    // is not counted as a request.
    ASSERT_TRUE(Testing::StepUntil(engine, [&] { return HttpClient::Of(engine).inFlight() == 0; }));
    EXPECT_FALSE(request.IsDone());
    EXPECT_EQ(request.texture(), nullptr);
    ASSERT_TRUE(Finish(request));
    ASSERT_NE(request.texture(), nullptr);
    EXPECT_EQ(request.texture()->width, 8);
}

TEST_F(TextureRequestTest, AnAbortWhileThePictureIsDecodedEndsIt) {
    std::string error;
    Serve("/a.png", {200, PngCodec::Encode(Plain(8, 30), error).value(), "image/png"});
    const auto request = TextureRequest::Get(engine, Url("/a.png"));
    ASSERT_TRUE(Testing::StepUntil(engine, [&] { return HttpClient::Of(engine).inFlight() == 0; }));
    // The bytes are in and the picture is not yet handed back, so there is no transfer left to
    // stop; the abort has to end the request itself.
    request.Abort();
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(request.error(), WebRequest::ABORTED);
    // Gives the decoder's result time to come back. It must be dropped, leaving neither a texture
    // nor a decode error on the aborted request.
    Frames(3);
    EXPECT_EQ(request.texture(), nullptr);
    EXPECT_EQ(request.decodeError(), "");
}

TEST_F(TextureRequestTest, AnAddressThatIsNotHttpIsRefusedWithoutARequest) {
    // No frame runs before the checks, so the refusal happens within Get. The empty address is
    // refused in the same way as a foreign scheme.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x.png", "",
                            "data:image/png;base64,iVBORw0KGgo=", "gopher://127.0.0.1:70/"}) {
        const auto request = TextureRequest::Get(engine, url);
        EXPECT_TRUE(request.IsDone()) << url;
        EXPECT_EQ(request.error(), "'" + std::string(url) + "' is not an http or https address");
        EXPECT_EQ(request.texture(), nullptr);
    }
    engine.Step(0.1f);
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(TextureRequestTest, BytesThatAreNoPictureArriveWithoutOne) {
    Serve("/page", {200, "<html>502</html>", "text/html"});
    const auto request = TextureRequest::Get(engine, Url("/page"));
    ASSERT_TRUE(Finish(request));
    // The transfer itself went well, so `error` stays empty; a caller that checks only that would
    // miss that there is no texture.
    EXPECT_EQ(request.error(), "");
    EXPECT_EQ(request.texture(), nullptr);
    EXPECT_EQ(request.decodeError(), "not a PNG or JPEG picture");
}

TEST_F(TextureRequestTest, AFailedTransferIsAnError) {
    Serve("/missing.png", {404, "", "text/plain"});
    const auto request = TextureRequest::Get(engine, Url("/missing.png"));
    ASSERT_TRUE(Finish(request));
    EXPECT_THAT(request.error(), HasSubstr("404"));
    EXPECT_EQ(request.texture(), nullptr);
    // An answer of 404 is not passed to the decoder, so its empty body does not add a second
    // error.
    EXPECT_EQ(request.decodeError(), "");
}

TEST_F(TextureRequestTest, ABodyOverTheLimitIsCutOffWithOrWithoutItsLength) {
    // One byte over the limit. The first reply announces its length up front; the chunked one has
    // none, so there the limit can only be noticed by counting what arrives.
    const std::string big(TextureRequest::MAX_BODY_BYTES + 1, 'x');
    Serve("/announced", {200, big, "image/png"});
    Serve("/streamed", Reply::Chunked(big));
    for (const char* path : {"/announced", "/streamed"}) {
        const auto request = TextureRequest::Get(engine, Url(path));
        ASSERT_TRUE(Finish(request)) << path;
        EXPECT_EQ(request.error(), WebRequest::BODY_TOO_LARGE) << path;
        EXPECT_EQ(request.texture(), nullptr) << path;
    }
}

TEST_F(TextureRequestTest, ABodyUpToTheLimitComesWhole) {
    Request request;
    request.url = Url("/streamed");
    // The limit is inclusive: exactly 10000 bytes pass. The chunked reply gives no length, so this
    // also checks that counting does not stop one byte early.
    request.maxBodyBytes = 10000;
    Serve("/streamed", Reply::Chunked(std::string(10000, 'y')));
    const auto exact = HttpClient::Of(engine).Send(request);
    ASSERT_TRUE(Testing::StepUntil(engine, [&] { return exact.IsDone(); }));
    EXPECT_EQ(exact.error(), "");
    EXPECT_EQ(exact.text().size(), 10000u);
}

TEST_F(TextureRequestTest, AnAbandonedDownloadIsAborted) {
    Serve("/slow.png", Reply::Held());
    const auto request = TextureRequest::Get(engine, Url("/slow.png"));
    engine.Step(0.1f);
    request.Abort();
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(request.error(), WebRequest::ABORTED);
    // Lets the server go of the reply it still holds for the aborted request.
    server.Release();
}
