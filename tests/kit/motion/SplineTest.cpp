/*
 * Checks a cubic Bezier spline component through its public calls: evaluation, world and local
 * space, spreading by length, handle modes, looping, knot insertion, nearest-point search and
 * length. Points are stored as knot, handle, handle, knot, so n curves need 3n + 1 points and the
 * knots sit at multiples of 3. Most tests start from the reset spline, four points at x = 1, 2, 3
 * and 4, where expected values can be worked out by hand. Edits have side effects on neighbouring
 * points, so the order of the set calls inside a test matters.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "kit/motion/Spline.h"

using namespace engine;
using VTGameplay::BezierControlPointMode;
using VTGameplay::Spline;

namespace {

class SplineTest : public ::testing::Test {
protected:
    Spline* Make() { return GameObject::Create("Spline")->AddComponent<Spline>(); }
    // Three straight curves along x of lengths 1, 1 and 2 (handles on the line, evenly spaced).
    Spline* ThreeStraightCurves() {
        // Each insertion adds three points, so the list grows from 4 to 7 to 10, which is what the
        // knot indices 0, 3, 6 and 9 below depend on.
        Spline* s = Make();
        s->AddPointAtIndex(1);
        s->AddPointAtIndex(1);
        const float knots[] = {0, 1, 2, 4};
        for (int k = 0; k < 4; ++k) s->SetControlPoint(3 * k, {knots[k], 0, 0});
        // Knots carry their handles along, so the handles go in after them.
        for (int c = 0; c < 3; ++c) {
            // The last curve runs from 2 to 4, so its handles land at about 2.667 and 3.333.
            // Handles at the thirds make x linear in the curve's parameter, so half the parameter
            // is also half the length; the spreading test relies on that.
            float a = knots[c], b = knots[c + 1];
            s->SetControlPoint(3 * c + 1, {a + (b - a) / 3, 0, 0});
            s->SetControlPoint(3 * c + 2, {a + 2 * (b - a) / 3, 0, 0});
        }
        // Comes after the last edit so that the shares are measured on the final lengths 1, 1 and
        // 2.
        s->CalculateDistribution();
        return s;
    }
    // The test framework builds a new fixture for each test, so every test body starts with its
    // own world already constructed.
    World world;
};

}  // namespace

TEST_F(SplineTest, ResetSplineEvaluatesAlongItsStraightCurve) {
    Spline* s = Make();
    EXPECT_EQ(s->ControlPointCount(), 4);
    EXPECT_EQ(s->CurveCount(), 1);
    // At t = 0.5 the cubic weights are 1/8, 3/8, 3/8 and 1/8, so x = (1 + 6 + 9 + 4) / 8 = 2.5.
    EXPECT_EQ(s->GetPoint(0.5f), Vector3(2.5f, 0, 0));
    EXPECT_EQ(s->GetPoint(1.0f), Vector3(4, 0, 0));
    EXPECT_EQ(s->GetPoint(7.0f), Vector3(4, 0, 0));
    EXPECT_EQ(s->GetPoint(-1.0f), Vector3(1, 0, 0));
    // The derivative is three times the gap between neighbouring points when those gaps are equal.
    // They are 1 here, giving 3.
    EXPECT_EQ(s->GetVelocity(0.5f), Vector3(3, 0, 0)) << "derivative in the curve's own parameter";
    EXPECT_NEAR(s->GetLengthApproximately(0, 1), 3.0f, 1e-4f);
}

TEST_F(SplineTest, CurveFormulas) {
    Vector3 p0(0, 0, 0), p1(0, 1, 0), p2(1, 1, 0), p3(1, 0, 0);
    // The weights 1/8, 3/8, 3/8, 1/8 give x = 3/8 + 1/8 = 0.5 and y = 3/8 + 3/8 = 0.75.
    EXPECT_EQ(Spline::GetPoint(p0, p1, p2, p3, 0.5f), Vector3(0.5f, 0.75f, 0));
    EXPECT_EQ(Spline::GetPoint(p0, p1, p2, p3, 2.0f), p3) << "clamped";
    EXPECT_EQ(Spline::GetFirstDerivative(p0, p1, p2, p3, 0.0f), Vector3(0, 3, 0));
    EXPECT_EQ(Spline::GetFirstDerivative(p0, p1, p2, p3, -1.0f), Vector3(0, 3, 0)) << "clamped";
    // Three points select the quadratic overload with weights 1/4, 1/2, 1/4: x = 0.25 and y = 0.5
    // + 0.25 = 0.75.
    EXPECT_EQ(Spline::GetPoint(p0, p1, p2, 0.5f), Vector3(0.25f, 0.75f, 0));
    // The quadratic derivative is the one formula left unclamped.
    EXPECT_EQ(Spline::GetFirstDerivative(p0, p1, p2, 2.0f), Vector3(4, -2, 0));
}

TEST_F(SplineTest, WorldSpaceEvaluationAndEditing) {
    Spline* s = Make();
    s->transform()->SetPosition({10, 0, 0});
    s->transform()->SetLocalScale({2, 2, 2});
    EXPECT_EQ(s->GetPoint(0.0f), Vector3(1, 0, 0)) << "local by default";
    s->SetIsInWorldSpace(true);
    // The local start x = 1 is scaled by 2 and moved by 10, giving 12.
    EXPECT_EQ(s->GetPoint(0.0f), Vector3(12, 0, 0));
    s->SetControlPoint(1, {14, 2, 0});
    // The write takes the world point back through the transform: (14 - 10) / 2 = 2 and 2 / 2 = 1.
    // The getter returns the stored local value even while the world-space flag is on.
    EXPECT_EQ(s->GetControlPoint(1), Vector3(2, 1, 0)) << "stored in local space";
}

TEST_F(SplineTest, SpreadingByLength) {
    Spline* s = ThreeStraightCurves();
    ASSERT_EQ(s->CurveCount(), 3);
    const auto& shares = s->SegmentDistribution();
    ASSERT_EQ(shares.size(), 3u);
    // Each share is a curve's part of the total length 4: 1/4, 1/4 and 2/4.
    EXPECT_NEAR(shares[0], 0.25f, 1e-3f);
    EXPECT_NEAR(shares[1], 0.25f, 1e-3f);
    EXPECT_NEAR(shares[2], 0.5f, 1e-3f);
    // Without spreading every curve gets an equal third of t: 0.5 * 3 = 1.5, so curve 1 at its own
    // parameter 0.5.
    EXPECT_EQ(s->GetPoint(0.5f), Vector3(1.5f, 0, 0)) << "without spreading: half-way along curve 1";
    s->SetDistributedEvaluation(true);
    EXPECT_NEAR(s->GetPoint(0.5f).x, 2.0f, 1e-3f) << "the start of the last curve";
    // The first two curves use up 0.5 of t, leaving (0.75 - 0.5) / 0.5 = 0.5 of the last curve,
    // which is x = 3. In the same way 0.125 / 0.25 is half of the first curve.
    EXPECT_NEAR(s->GetPoint(0.75f).x, 3.0f, 1e-3f);
    EXPECT_NEAR(s->GetPoint(0.125f).x, 0.5f, 1e-3f);
    EXPECT_EQ(s->GetPoint(1.0f), Vector3(4, 0, 0));

    // Shares made for another curve count are not read out of step.
    s->AddPointAtIndex(1);
    EXPECT_EQ(s->CurveCount(), 4);
    EXPECT_EQ(s->GetPoint(0.0f), s->GetControlPoint(0));
}

TEST_F(SplineTest, MovingKnotsCarriesHandlesAndModesAreEnforced) {
    Spline* s = Make();
    s->AddPointAtIndex(1);  // 7 points: knots 0, 3, 6
    Vector3 before2 = s->GetControlPoint(2), before4 = s->GetControlPoint(4);
    s->SetControlPoint(3, s->GetControlPoint(3) + Vector3(0, 1, 0));
    EXPECT_EQ(s->GetControlPoint(2), before2 + Vector3(0, 1, 0));
    EXPECT_EQ(s->GetControlPoint(4), before4 + Vector3(0, 1, 0));

    s->SetControlPointMode(3, BezierControlPointMode::Mirrored);
    // Writing one handle rewrites the opposite one around the knot: handle 2 becomes the knot
    // minus the offset (0.5, 2, 0).
    s->SetControlPoint(4, s->GetControlPoint(3) + Vector3(0.5f, 2, 0));
    EXPECT_EQ(s->GetControlPoint(2), s->GetControlPoint(3) - Vector3(0.5f, 2, 0)) << "mirror of the handle after";
    EXPECT_EQ(s->GetControlPointMode(2), BezierControlPointMode::Mirrored) << "a knot's handles share its mode";

    s->SetControlPointMode(3, BezierControlPointMode::Aligned);
    // Measured after the switch to Aligned, so it is the length in force just before the next
    // edit. It is about 2.06 and differs from the 3 used below, so a mirrored result could not
    // pass.
    float lengthBefore = Vector3::Distance(s->GetControlPoint(3), s->GetControlPoint(4));
    s->SetControlPoint(2, s->GetControlPoint(3) + Vector3(-3, 0, 0));
    EXPECT_EQ(s->GetControlPoint(4), s->GetControlPoint(3) + Vector3(lengthBefore, 0, 0))
        << "aligned: direction follows, length stays";

    // The end knots of an open spline are never enforced.
    s->SetControlPointMode(0, BezierControlPointMode::Mirrored);
    Vector3 h1 = s->GetControlPoint(1);
    // Writing a knot to its own position moves nothing by itself but still goes through the mode
    // handling, so handle 1 would change here if the open end were enforced.
    s->SetControlPoint(0, s->GetControlPoint(0));
    EXPECT_EQ(s->GetControlPoint(1), h1);
}

TEST_F(SplineTest, LoopTiesTheLastKnotToTheFirst) {
    Spline* s = Make();
    s->AddPointAtIndex(1);
    s->SetControlPointMode(0, BezierControlPointMode::Mirrored);
    s->SetLoop(true);
    const int last = s->ControlPointCount() - 1;
    EXPECT_EQ(s->GetControlPoint(last), s->GetControlPoint(0));
    EXPECT_EQ(s->GetControlPointMode(last), BezierControlPointMode::Mirrored);
    // The relation reads the same from both sides of the seam, so it holds whichever of the two
    // handles was adjusted to fit the other.
    EXPECT_EQ(s->GetControlPoint(last - 1), s->GetControlPoint(0) * 2.0f - s->GetControlPoint(1))
        << "the knot is mirrored across the seam";

    // The tie works in both directions: a write to the first knot reaches the last, and the
    // reverse.
    s->SetControlPoint(0, {0, 5, 0});
    EXPECT_EQ(s->GetControlPoint(last), Vector3(0, 5, 0));
    s->SetControlPoint(last, {1, 1, 1});
    EXPECT_EQ(s->GetControlPoint(0), Vector3(1, 1, 1));
    s->SetControlPointMode(last, BezierControlPointMode::Free);
    EXPECT_EQ(s->GetControlPointMode(0), BezierControlPointMode::Free) << "first and last modes stay equal";
}

TEST_F(SplineTest, AddingKnots) {
    Spline* s = Make();
    // With one curve, index 1 is the single place between two knots. Index 0 would come before the
    // first knot and 2 after the last.
    s->AddPointAtIndex(0);
    s->AddPointAtIndex(2);
    EXPECT_EQ(s->ControlPointCount(), 4) << "index 0 and indices past the end do nothing";
    s->AddPointAtIndex(1);
    ASSERT_EQ(s->ControlPointCount(), 7);
    // The new knot takes the curve's midpoint and gets a handle one unit to each side, while the
    // old end knot moves from index 3 to index 6.
    EXPECT_EQ(s->GetControlPoint(3), Vector3(2.5f, 0, 0));
    EXPECT_EQ(s->GetControlPoint(2), Vector3(1.5f, 0, 0));
    EXPECT_EQ(s->GetControlPoint(4), Vector3(3.5f, 0, 0));
    EXPECT_EQ(s->GetControlPoint(6), Vector3(4, 0, 0));
    EXPECT_EQ(s->CurveCount(), 2);
}

TEST_F(SplineTest, ClosestPointAndLength) {
    Spline* s = Make();
    float t = 0.0f;
    // Accuracy 4 is capped to steps of 0.2: the samples are 0, 0.2, 0.4, 0.6, 0.8 (never 1).
    Vector3 p = s->FindClosestPoint({10, 0, 0}, t, 4);
    // The sample at 0.8 lies at x = 1 + 3 * 0.8 = 3.4. It wins although the real end at x = 4 is
    // nearer to the target.
    EXPECT_FLOAT_EQ(t, 0.8f);
    EXPECT_EQ(p, s->GetPoint(0.8f));
    s->FindClosestPoint({2.5f, 3, 0}, t);
    EXPECT_NEAR(t, 0.5f, 1e-4f);
    // Step sizes stay between 0.001 and 0.2, so a very low accuracy still samples and a very high
    // one cannot make the loop endless.
    EXPECT_FLOAT_EQ(Spline::AccuracyToStepSize(0), 0.2f);
    EXPECT_FLOAT_EQ(Spline::AccuracyToStepSize(100000), 0.001f);

    EXPECT_FLOAT_EQ(s->GetLengthApproximately(0.8f, 0.2f), s->GetLengthApproximately(0.2f, 0.8f));
    EXPECT_EQ(s->GetLengthApproximately(0.3f, 0.3f), 0.0f);
    EXPECT_NEAR(s->GetLengthApproximately(-5, 5), 3.0f, 1e-4f) << "range cut to [0, 1]";

    // A bent curve is longer than its chord and an accurate measure gets closer to it.
    s->SetControlPoint(1, {1, 3, 0});
    s->SetControlPoint(2, {4, 3, 0});
    // Both ends keep their places, so the straight distance stays 3 and serves as a lower bound
    // for each measure.
    float coarse = s->GetLengthApproximately(0, 1, 2), fine = s->GetLengthApproximately(0, 1, 200);
    EXPECT_GT(fine, coarse);
    EXPECT_GT(coarse, 3.0f);
}

TEST_F(SplineTest, DegeneratePointListsDoNotReadPastTheEnd) {
    Spline* s = Make();
    s->AddPointAtIndex(1);
    // The capture has to exist before the two bad calls, or their messages would be missed.
    engine::LogCapture log;
    s->SetControlPoint(100, {1, 1, 1});
    s->SetControlPointMode(-4, BezierControlPointMode::Mirrored);
    // Valid indices are 0 to 6 here. An index outside them is reported with its number and leaves
    // the list at its size.
    EXPECT_EQ(s->ControlPointCount(), 7);
    EXPECT_TRUE(log.Contains("Spline control point 100 out of range"));
    EXPECT_TRUE(log.Contains("Spline control point -4 out of range"));
}
