#include "platform/animation/Matrix4x4.h"

#include <gmock/gmock.h>

using namespace Platform;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

}  // namespace

struct TrsCase {
    Vector3 translation;
    Vector3 euler;
    Vector3 scale;
    Vector3 point;
    Vector3 movedPoint;
    Vector3 turnedDirection;  // the same vector as a direction
};

class Transforms : public ::testing::TestWithParam<TrsCase> {};

TEST_P(Transforms, PointsAreScaledRotatedThenMovedAndDirectionsAreNotMoved) {
    const auto& c = GetParam();
    const auto m = Matrix4x4::TRS(c.translation, Quaternion::Euler(c.euler), c.scale);
    ExpectNear(m.MultiplyPoint3x4(c.point), c.movedPoint);
    ExpectNear(m.MultiplyVector(c.point), c.turnedDirection);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Transforms,
    ::testing::Values(TrsCase{{0, 0, 5}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {1, 2, 8}, {1, 2, 3}},
                      TrsCase{{0, 0, 0}, {0, 180, 0}, {1, 1, 1}, {1, 2, -1}, {-1, 2, 1}, {-1, 2, 1}},
                      TrsCase{{0, 0, 0}, {90, 0, 0}, {1, 1, 1}, {0, 1, 0}, {0, 0, 1}, {0, 0, 1}},
                      TrsCase{{0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}, {0, 1, 0}},
                      TrsCase{{1, 1, 1}, {0, 0, 0}, {2, 3, 4}, {1, 1, 1}, {3, 4, 5}, {2, 3, 4}},
                      // z first, then x, then y: x axis -> (z 90) y axis -> (x 90) z axis -> (y 90) x axis
                      TrsCase{{0, 0, 0}, {90, 90, 90}, {1, 1, 1}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}},
                      // and y axis -> (z 90) -x -> (x 90) -x -> (y 90) +z
                      TrsCase{{0, 0, 0}, {90, 90, 90}, {1, 1, 1}, {0, 1, 0}, {0, 0, 1}, {0, 0, 1}}));
