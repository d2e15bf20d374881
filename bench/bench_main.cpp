// The game's benchmarks, in the order of the figures they give: drawing, a
// frame's update, a touch-move, set-up, growth and the GL ES renderer. (Start-up and memory are
// taken from the real program by run.sh.)
#include <benchmark/benchmark.h>

namespace bench {
void registerDrawBenchmarks();
void registerUpdateBenchmarks();
void registerTouchBenchmarks();
void registerSetupBenchmarks();
void registerGrowthBenchmarks();
void registerGlesBenchmarks();
}  // namespace bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::registerDrawBenchmarks();
    bench::registerUpdateBenchmarks();
    bench::registerTouchBenchmarks();
    bench::registerSetupBenchmarks();
    bench::registerGrowthBenchmarks();
    bench::registerGlesBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
