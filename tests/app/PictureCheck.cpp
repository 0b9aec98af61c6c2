/*
 * Compares a rendered picture with a stored PNG pixel by pixel and keeps the new picture on the
 * disk when they don't match. Every failure goes through one lambda, which writes that file and
 * adds its path, or the write error, to the reason.
 */
#include "PictureCheck.h"

#include "platform/graphics/PngCodec.h"

#include <cstdlib>
#include <filesystem>

namespace Testing {

::testing::AssertionResult LooksLikeReference(const Platform::Texture2D& picture, const std::string& name) {
    const std::filesystem::path dir = PIM_PICTURES_DIR;
    const std::filesystem::path reference = dir / (name + ".png");
    const std::filesystem::path fresh = dir / (name + ".new.png");
    const auto keepNew = [&](const std::string& why) {
        std::string error;
        if (!Platform::PngCodec::Write(fresh, picture, error))
            return ::testing::AssertionFailure() << why << "; " << error;
        return ::testing::AssertionFailure() << why << "; the new picture is " << fresh.string();
    };
    std::string error;
    const auto expected = Platform::PngCodec::Read(reference, error);
    if (!expected) return keepNew("no reference " + reference.string() + " (" + error + ")");
    if (expected->width != picture.width || expected->height != picture.height)
        return keepNew("the reference is " + std::to_string(expected->width) + "x" + std::to_string(expected->height) +
                       ", the picture " + std::to_string(picture.width) + "x" + std::to_string(picture.height));
    std::size_t different = 0;
    // Four bytes make a pixel. It counts once, however many of its channels are off, hence the
    // break. The equal sizes checked above keep the index within both pictures.
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
        for (std::size_t c = 0; c < 4; ++c) {
            if (std::abs(int{picture.rgba[i + c]} - int{expected->rgba[i + c]}) > CHANNEL_TOLERANCE) {
                ++different;
                break;
            }
        }
    }
    const std::size_t pixels = picture.rgba.size() / 4;
    // For 640x360 the limit is 0.002 * 230400 = 460.8, so 460 differing pixels pass and 461 fail.
    if (static_cast<double>(different) > MAX_DIFFERENT_PIXELS * static_cast<double>(pixels))
        return keepNew(std::to_string(different) + " of " + std::to_string(pixels) + " pixels differ from " +
                       reference.string());
    // Drops what an earlier failed run left; a file that isn't there is no error.
    std::filesystem::remove(fresh);
    return ::testing::AssertionSuccess();
}

}  // namespace Testing
