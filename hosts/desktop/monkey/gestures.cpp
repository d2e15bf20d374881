#include "monkey/gestures.hpp"

#include <algorithm>
#include <array>
#include <deque>

#include "level/LevelScreen.hpp"
#include "monkey/tasks.hpp"

namespace host::monkey {
namespace {

enum class Kind {
    ButtonTap,    // a button of the screen or of a popup
    PictureTap,   // any picture on screen
    AnyTap,       // anywhere in the window
    PictureDrag,  // from one picture to another
    AnyDrag,      // anywhere to anywhere
    Fingers,      // two or three fingers at once
    Task,         // one open task of the level, done properly
    Back,
    Away,          // to the background and back
    AwayMidTouch,  // to the background while a finger is down
    Reinit,
    ShortWait,   // a frame to half a second
    LongerWait,  // half a second to six seconds
    TimeLimit,   // until the level's clock has run out
    Count,
};

constexpr std::size_t kKinds = static_cast<std::size_t>(Kind::Count);

enum class Situation { Menus, Playing, Popup, Waiting, Transition, Count };

// clang-format off
// Weights per situation, in the order of Kind. A level played is mostly
// tasks, so that levels are won now and then; a popup is mostly its buttons.
constexpr std::array<std::array<double, kKinds>, static_cast<std::size_t>(Situation::Count)> kWeights{{
    //  btn  pic  any  pdrag adrag fing task  back  away  mid  reinit short longer limit
    {{  30,  8,   6,   5,    3,    5,   0,    1.0,  0.8,  0.3, 0.4,   10,   2,     0    }},  // menus
    {{  1.2, 14,  5,   8,    3,    7,   40,   0.5,  0.8,  0.4, 0.4,   8,    2,     0.25 }},  // playing a level
    {{  30,  4,   4,   2,    2,    3,   0,    0.5,  0.8,  0.3, 0.4,   8,    2,     0    }},  // a popup is up
    {{  2,   6,   6,   2,    2,    3,   0,    0.5,  0.8,  0.3, 0.4,   12,   4,     0    }},  // a hint or the completion wait
    {{  4,   4,   4,   2,    2,    2,   0,    3,    1,    0.3, 0.4,   10,   1,     0    }},  // a transition runs
}};
// clang-format on

Situation situationOf(const Moment& now) {
    if (now.inTransition) return Situation::Transition;
    const Sight& s = now.sight;
    if (!s.level) return Situation::Menus;
    if (!s.menuButtons.empty()) return Situation::Popup;
    return s.touchesOn ? Situation::Playing : Situation::Waiting;
}

eng::Vec2 pointIn(const eng::Rect& box, Dice& dice) {
    return {dice.between(box.minX(), box.maxX()), dice.between(box.minY(), box.maxY())};
}

eng::Vec2 anywhere(eng::Size window, Dice& dice) { return pointIn({0, 0, window.width, window.height}, dice); }

Input touch(InputKind kind, std::vector<Finger> fingers, int frames = 1) {
    return {kind, std::move(fingers), frames, 0, 0};
}
Input single(InputKind kind, eng::Vec2 at, int frames = 1, int id = 0) { return touch(kind, {{id, at}}, frames); }
Input wait(int frames) { return {InputKind::Wait, {}, frames, 0, 0}; }

eng::Vec2 aimedOrAnywhere(const std::vector<eng::Rect>& boxes, const Moment& now, Dice& dice) {
    return boxes.empty() ? anywhere(now.window, dice) : pointIn(dice.pick(boxes), dice);
}

eng::Vec2 buttonPoint(const Moment& now, Dice& dice) {
    const Sight& s = now.sight;
    const bool popupFirst = !s.menuButtons.empty() && (s.screenButtons.empty() || dice.chance(0.8));
    return aimedOrAnywhere(popupFirst ? s.menuButtons : s.screenButtons, now, dice);
}

Gesture tap(eng::Vec2 at, Dice& dice, int id = 0) {
    return {single(InputKind::Down, at, dice.between(1, 6), id), single(InputKind::Up, at, 1, id)};
}

// A task, now and then with a second finger on a button at the moment the
// first one lifts (the same gap between two frames); most often so for the
// last task, whose touch-up wins the level.
Gesture task(const Moment& now, Dice& dice) {
    const bool last = openTaskCount(*now.sight.level) == 1;
    auto g = taskGesture(*now.sight.level, dice);
    if (!g) return tap(aimedOrAnywhere(now.sight.pictures, now, dice), dice);
    if (dice.chance(last ? 0.5 : 0.02)) {
        g->back().frames = 0;
        for (Input& i : tap(buttonPoint(now, dice), dice, 1)) g->push_back(std::move(i));
    }
    return *g;
}

Gesture drag(eng::Vec2 from, eng::Vec2 to, Dice& dice) {
    Gesture g{single(InputKind::Down, from)};
    const int steps = dice.between(1, 15);
    for (int i = 1; i <= steps; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(steps);
        g.push_back(single(InputKind::Move, from + (to - from) * k, dice.chance(0.1) ? 0 : 1));
    }
    g.push_back(single(InputKind::Up, to));
    return g;
}

// One finger of several: down on something or anywhere, up to six moves
// near where it is, and up (now and then cancelled by the host).
struct Track {
    int id;
    std::deque<Input> events;
};

Track track(int id, const Moment& now, Dice& dice) {
    std::vector<eng::Rect> boxes = now.sight.pictures;
    boxes.insert(boxes.end(), now.sight.screenButtons.begin(), now.sight.screenButtons.end());
    boxes.insert(boxes.end(), now.sight.menuButtons.begin(), now.sight.menuButtons.end());
    eng::Vec2 at = dice.chance(0.6) ? aimedOrAnywhere(boxes, now, dice) : anywhere(now.window, dice);
    Track t{id, {}};
    t.events.push_back(touch(InputKind::Down, {{id, at}}));
    for (int m = dice.between(0, 6); m > 0; --m) {
        at = at + eng::Vec2{dice.between(-80.0f, 80.0f), dice.between(-80.0f, 80.0f)};
        at = {std::clamp(at.x, 0.0f, now.window.width), std::clamp(at.y, 0.0f, now.window.height)};
        t.events.push_back(touch(InputKind::Move, {{id, at}}));
    }
    t.events.push_back(touch(dice.chance(0.1) ? InputKind::Cancel : InputKind::Up, {{id, at}}));
    return t;
}

// The fingers' events shuffled together, each finger's in its own order.
// A move often carries every finger that is down, as a touch screen reports
// it; fingers landing together sometimes come in one set; and some events
// share the gap between two frames.
Gesture interleave(std::vector<Track> tracks, Dice& dice) {
    std::vector<Finger> down;  // where each finger that is down was last
    auto fingerDown = [&](int id) {
        return std::find_if(down.begin(), down.end(), [id](const Finger& f) { return f.id == id; });
    };
    Gesture g;
    while (!tracks.empty()) {
        Track& chosen = tracks[dice.below(tracks.size())];
        Input next = std::move(chosen.events.front());
        chosen.events.pop_front();
        const Finger f = next.fingers.front();
        if (next.kind == InputKind::Down) {
            down.push_back(f);
            for (Track& other : tracks) {
                if (&other == &chosen || other.events.front().kind != InputKind::Down || !dice.chance(0.3)) continue;
                next.fingers.push_back(other.events.front().fingers.front());
                down.push_back(other.events.front().fingers.front());
                other.events.pop_front();
            }
        } else if (next.kind == InputKind::Move) {
            fingerDown(f.id)->at = f.at;
            if (dice.chance(0.5)) next.fingers = down;
        } else {
            down.erase(fingerDown(f.id));
        }
        next.frames = dice.chance(0.7) ? 1 : 0;
        g.push_back(std::move(next));
        std::erase_if(tracks, [](const Track& t) { return t.events.empty(); });
    }
    g.back().frames = 1;
    return g;
}

// Two or three fingers at once.
Gesture fingers(const Moment& now, Dice& dice) {
    std::vector<Track> tracks;
    for (int id = 0, count = dice.between(2, 3); id < count; ++id) tracks.push_back(track(id, now, dice));
    return interleave(std::move(tracks), dice);
}

Gesture away(const Moment& now, Dice& dice, bool midTouch) {
    Gesture g;
    if (midTouch) {
        const eng::Vec2 at = aimedOrAnywhere(now.sight.pictures, now, dice);
        g.push_back(single(InputKind::Down, at));
        if (dice.chance(0.5)) g.push_back(single(InputKind::Move, at + eng::Vec2{dice.between(-40.0f, 40.0f), 0}));
        // The host cancels a touch held while the application goes.
        g.push_back(touch(InputKind::Cancel, g.back().fingers, 0));
    }
    g.push_back({InputKind::Background, {}, dice.between(1, 600), 0, 0});
    g.push_back({InputKind::Foreground, {}, 1, 0, 0});
    return g;
}

int framesToTimeLimit(const Moment& now) {
    const int elapsed = now.sight.level ? now.sight.level->elapsedSeconds() : 0;
    return std::max(60, (level::kTimeLimitSeconds + 1 - elapsed) * 60 + 60);
}

Gesture make(Kind kind, const Moment& now, Dice& dice) {
    const Sight& s = now.sight;
    switch (kind) {
        case Kind::ButtonTap:
            return tap(buttonPoint(now, dice), dice);
        case Kind::PictureTap:
            return tap(aimedOrAnywhere(s.pictures, now, dice), dice);
        case Kind::AnyTap:
            return tap(anywhere(now.window, dice), dice);
        case Kind::PictureDrag:
            return drag(aimedOrAnywhere(s.pictures, now, dice), aimedOrAnywhere(s.pictures, now, dice), dice);
        case Kind::AnyDrag:
            return drag(anywhere(now.window, dice), anywhere(now.window, dice), dice);
        case Kind::Fingers:
            return fingers(now, dice);
        case Kind::Task:
            if (s.level) return task(now, dice);
            return tap(aimedOrAnywhere(s.pictures, now, dice), dice);
        case Kind::Back:
            return {{InputKind::Back, {}, 1, 0, 0}};
        case Kind::Away:
            return away(now, dice, false);
        case Kind::AwayMidTouch:
            return away(now, dice, true);
        case Kind::Reinit:
            return {{InputKind::Reinit, {}, 1, dice.between(320, 2048), dice.between(240, 1536)}};
        case Kind::ShortWait:
            return {wait(dice.between(1, 30))};
        case Kind::LongerWait:
            return {wait(dice.between(30, 360))};
        case Kind::TimeLimit:
            return {wait(framesToTimeLimit(now))};
        case Kind::Count:
            break;
    }
    return {wait(1)};
}

}  // namespace

Gesture nextGesture(const Moment& now, Dice& dice) {
    const auto& row = kWeights[static_cast<std::size_t>(situationOf(now))];
    const std::vector<double> weights(row.begin(), row.end());
    return make(static_cast<Kind>(dice.weighted(weights)), now, dice);
}

}  // namespace host::monkey
