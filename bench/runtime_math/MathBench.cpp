/*
 * Times single math operations, one benchmark per function and independent of each other. Inputs
 * are built before the timed loop, so their setup is not counted. In the quaternion, vector and
 * matrix cases an operand passes through DoNotOptimize on every iteration, which makes the
 * compiler treat it as changed and stops it computing the answer once; results go through it too,
 * so the work is not dropped as unused.
 */
#include "runtime/math/AnimationCurve.h"
#include "runtime/math/Color.h"
#include "runtime/math/Mathf.h"
#include "runtime/math/Matrix4x4.h"
#include "runtime/math/Quaternion.h"
#include "runtime/math/Random.h"

#include <benchmark/benchmark.h>

using namespace Runtime;

// The hot paths of a frame: transforms, rotations, curve reads, random draws.

static void BM_QuaternionRotateVector(benchmark::State& state)
{
    Quaternion q = Quaternion::Euler(10, 20, 30);
    Vector3 v(1, 2, 3);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(q);
        // The result feeds the next iteration, so the rotations form a dependent chain that cannot
        // overlap. Rotation keeps the length, so v stays near 3.74 however long the loop runs.
        v = q * v;
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_QuaternionRotateVector);

static void BM_QuaternionEuler(benchmark::State& state)
{
    Vector3 e(10, 20, 30);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(e);
        benchmark::DoNotOptimize(Quaternion::Euler(e));
    }
}
BENCHMARK(BM_QuaternionEuler);

static void BM_QuaternionEulerAngles(benchmark::State& state)
{
    Quaternion q = Quaternion::Euler(10, 20, 30);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(q);
        benchmark::DoNotOptimize(q.EulerAngles());
    }
}
BENCHMARK(BM_QuaternionEulerAngles);

static void BM_QuaternionSlerp(benchmark::State& state)
{
    Quaternion a = Quaternion::Euler(10, 20, 30);
    Quaternion b = Quaternion::Euler(-40, 80, 5);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(Quaternion::Slerp(a, b, 0.3f));
    }
}
BENCHMARK(BM_QuaternionSlerp);

static void BM_QuaternionLookRotation(benchmark::State& state)
{
    Vector3 f(0.3f, -0.2f, 0.9f);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(f);
        benchmark::DoNotOptimize(Quaternion::LookRotation(f));
    }
}
BENCHMARK(BM_QuaternionLookRotation);

static void BM_MatrixTrsMultiply(benchmark::State& state)
{
    Matrix4x4 parent = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 45, 0), Vector3::One());
    Vector3 pos(4, 5, 6);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(pos);
        // The time covers the Euler conversion, building the local matrix and the product; only
        // the parent is prebuilt.
        const Matrix4x4 m = parent * Matrix4x4::TRS(pos, Quaternion::Euler(10, 0, 0), Vector3::One());
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(BM_MatrixTrsMultiply);

static void BM_MatrixInverse(benchmark::State& state)
{
    // The unequal, nonzero scale keeps the matrix invertible, though its inverse is not just a
    // transposed rotation.
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 45, 0), {1, 2, 3});
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(m);
        benchmark::DoNotOptimize(m.Inverse());
    }
}
BENCHMARK(BM_MatrixInverse);

static void BM_CurveEvaluate(benchmark::State& state)
{
    const AnimationCurve curve{Keyframe(0, 0, 0, 1), Keyframe(0.3f, 0.8f, 1, 0), Keyframe(0.7f, 0.5f),
                               Keyframe(1, 1, 2, 0)};
    float t = 0;
    for (auto _ : state)
    {
        // Sweeps all three segments between the keys: after 76 steps t is 0.988, the next gives
        // 1.001 and wraps to about 0.001, so the next sweep samples slightly shifted points.
        t += 0.013f;
        if (t > 1.0f)
        {
            t -= 1.0f;
        }
        benchmark::DoNotOptimize(curve.Evaluate(t));
    }
}
BENCHMARK(BM_CurveEvaluate);

static void BM_RandomValue(benchmark::State& state)
{
    Random rng(1);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(rng.Value());
    }
}
BENCHMARK(BM_RandomValue);

static void BM_ColorParse(benchmark::State& state)
{
    Color c;
    for (auto _ : state)
    {
        // One iteration parses both a hex string and a colour name, so the reported time is their
        // sum.
        benchmark::DoNotOptimize(Color::TryParseHtmlString("#1A2B3C4D", c));
        benchmark::DoNotOptimize(Color::TryParseHtmlString("lightblue", c));
    }
}
BENCHMARK(BM_ColorParse);

static void BM_MoveTowardsAngle(benchmark::State& state)
{
    float a = 350.0f;
    for (auto _ : state)
    {
        a = Mathf::MoveTowardsAngle(a, 10.0f, 0.5f);
        // From 350 to 10 the short way is 20 degrees across the wrap, about 40 steps of 0.5.
        // Restarting on arrival keeps the loop from timing calls that have nowhere left to move.
        if (a == 10.0f)
        {
            a = 350.0f;
        }
        benchmark::DoNotOptimize(a);
    }
}
BENCHMARK(BM_MoveTowardsAngle);

BENCHMARK_MAIN();
