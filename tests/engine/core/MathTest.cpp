/*
 * Pins down the sign and range of DeltaAngle, and checks that Euler angles turned into a
 * quaternion and back still describe the same rotation.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"

using namespace engine;

TEST(MathTest, DeltaAngleIsTheShortestSignedTurn) {
    struct Case {
        float from, to, delta;
    };
    // Results lie above -180 and up to 180: a half turn counts as +180 from either side. Whole
    // turns drop out, so 720 to 45 is -675 + 720 = 45.
    for (auto c : std::vector<Case>{{0, 90, 90},
                                    {0, 270, -90},
                                    {350, 10, 20},
                                    {10, 350, -20},
                                    {0, 180, 180},
                                    {180, 0, 180},
                                    {0, -90, -90},
                                    {720, 45, 45}}) {
        EXPECT_FLOAT_EQ(DeltaAngle(c.from, c.to), c.delta) << c.from << " -> " << c.to;
    }
}

TEST(MathTest, EulerRoundTripsThroughQuaternions) {
    for (Vector3 e : {Vector3{0, 0, 90}, Vector3{0, 0, 270}, Vector3{30, 0, 0}, Vector3{0, 45, 0}, Vector3{20, 30, 40},
                      Vector3{0, 180, 0}}) {
        Vector3 back = Quaternion::Euler(e).ToEuler();
        Quaternion a = Quaternion::Euler(e), b = Quaternion::Euler(back);
        // The angles may come back as another triple for the same rotation, so quaternions are
        // compared. q and -q turn alike, hence the absolute value.
        float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
        EXPECT_NEAR(std::fabs(dot), 1.f, 1e-4) << e << " came back as " << back;
    }
    // Fixes the direction: a positive turn about z takes +x to +y.
    Vector3 r = Quaternion::Euler({0, 0, 90}) * Vector3{1, 0, 0};
    EXPECT_NEAR(r.x, 0, 1e-6);
    EXPECT_NEAR(r.y, 1, 1e-6);
}
