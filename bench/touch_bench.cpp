// One touch-move, while an object is carried and while the brush rubs a
// patch, on every level (the busiest is the one the aim is about).
#include <benchmark/benchmark.h>

#include <span>
#include <stdexcept>
#include <string>

#include "bench_scenes.hpp"
#include "bench_timing.hpp"
#include "engine/director.hpp"
#include "aiming/aim.hpp"
#include "levels/level_tables.hpp"

namespace bench {
namespace {

// A rub takes 5 off the patch's opacity and the 52nd cleans it; putting
// the opacity back this often keeps the patch on the room for ever.
constexpr int kRubsBeforeRefresh = 40;

eng::Touch touchAt(eng::Vec2 windowPoint) { return {0, {windowPoint.x, static_cast<float>(kHeight) - windowPoint.y}}; }

void moveTo(const eng::Touch& t) { eng::director().touches(eng::TouchPhase::Moved, std::span<const eng::Touch>(&t, 1)); }

std::runtime_error failure(int number, const std::string& what) {
    return std::runtime_error("level " + std::to_string(number) + ": " + what);
}

void dragMove(benchmark::State& state, int number) {
    guarded(state, [&] {
        GameSession session(pictureFolder());
        Hand hand;
        level::LevelScreen& screen = session.openLevel(number);
        const int row = screen.definition().dragItems.front().row;
        const auto at = pickPoint(screen, row);
        if (!at) throw failure(number, "no point picks up its first drag item");
        hand.down(*at);
        if (!screen.isSelected(row)) throw failure(number, "its first drag item was not picked up");
        // To and fro by one point, well away from the item's target.
        const eng::Touch here = touchAt(*at), nextTo = touchAt(*at + eng::Vec2{1, 0});
        bool there = false;
        for (auto _ : state) {
            moveTo(there ? here : nextTo);
            there = !there;
        }
        if (screen.score() != 0) throw failure(number, "the carried item reached its target");
    });
}

void rubMove(benchmark::State& state, int number) {
    guarded(state, [&] {
        GameSession session(pictureFolder());
        Hand hand;
        level::LevelScreen& screen = session.openLevel(number);
        const level::Brush& brush = screen.definition().brush;
        const auto at = pickPoint(screen, brush.row);
        if (!at) throw failure(number, "no point picks up the brush");
        hand.down(*at);
        const eng::Vec2 onPatch = aiming::rubFinger(screen, brush.patches.front());
        hand.move(onPatch);
        eng::Node* patch = screen.node(brush.patches.front());
        if (patch->opacity() == 255) throw failure(number, "the brush does not rub its first patch");
        const eng::Touch here = touchAt(onPatch), nextTo = touchAt(onPatch + eng::Vec2{1, 0});
        int rubs = 0;
        for (auto _ : state) {
            moveTo(rubs % 2 == 0 ? nextTo : here);
            if (++rubs % kRubsBeforeRefresh == 0) patch->setOpacity(255);
        }
        if (screen.score() != 0) throw failure(number, "the patch was cleaned away");
    });
}

}  // namespace

void registerTouchBenchmarks() {
    for (int n = 1; n <= levels::kLevelCount; ++n) {
        const std::string level = "/level:" + std::to_string(n);
        inMicroseconds(benchmark::RegisterBenchmark(("touch_move/drag" + level).c_str(), dragMove, n));
        inMicroseconds(benchmark::RegisterBenchmark(("touch_move/rub" + level).c_str(), rubMove, n));
    }
}

}  // namespace bench
