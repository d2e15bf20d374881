/*
 * Reads the running scene into boxes the monkey can aim at. The scene's first child is taken as
 * the screen, and its own buttons are collected first; a walk over the whole tree then sorts the
 * remaining sprites and buttons into menu buttons and pictures. Each box is mapped to the scene's
 * space and cut to the window, and nodes that are not reachable are left out.
 */
#include "monkey/scout.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "level/LevelScreen.hpp"
#include "menus/HelloWorld.hpp"
#include "menus/Select_Levels.hpp"

namespace host::monkey {
namespace {

// In a window 1024 wide, a box from -50 to 30 keeps 0 to 30, while one from 1030 to 1100 gives a
// left edge beyond its right edge and is dropped. A box that just touches the border is kept with
// no width.
std::optional<eng::Rect> clipped(const eng::Rect& box, eng::Size window) {
    const float x0 = std::max(box.minX(), 0.0f);
    const float y0 = std::max(box.minY(), 0.0f);
    const float x1 = std::min(box.maxX(), window.width);
    const float y1 = std::min(box.maxY(), window.height);
    if (x1 < x0 || y1 < y0) return std::nullopt;
    return eng::Rect{x0, y0, x1 - x0, y1 - y0};
}

std::vector<const eng::Node*> ownButtons(const eng::Layer& layer) {
    if (auto* menu = dynamic_cast<const HelloWorld*>(&layer)) {
        return {menu->playButton(), menu->moreButton(), menu->soundButton()};
    }
    if (auto* select = dynamic_cast<const Select_Levels*>(&layer)) {
        std::vector<const eng::Node*> buttons;
        for (int row = 3; row <= 8; ++row) buttons.push_back(select->row(row));  // home and the five levels
        if (select->skipButton()) buttons.push_back(select->skipButton());
        return buttons;
    }
    if (auto* level = dynamic_cast<const level::LevelScreen*>(&layer)) {
        const level::Hud& hud = level->hud();
        return {hud.soundButton, hud.hintButton, hud.pauseButton};
    }
    return {};
}

// Only a direct child of an enabled menu counts; a node without a parent fails the cast and gives
// false.
bool inLiveMenu(const eng::Node& node) {
    auto* menu = dynamic_cast<const eng::Menu*>(node.parent());
    return menu && menu->enabled() && node.reachable();
}

}  // namespace

eng::Rect sceneBox(const eng::Node& node) {
    const eng::Rect local = node.boundingBox();
    if (!node.parent()) return local;
    // The box is in the parent's own space, which the parent maps to the scene.
    const eng::Node& parent = *node.parent();
    const eng::Vec2 a = parent.toScene({local.minX(), local.minY()});
    const eng::Vec2 b = parent.toScene({local.maxX(), local.maxY()});
    // A negative scale swaps the corners: 300 and 200 must still give a left edge of 200 and a
    // width of 100.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Sight look(const eng::Scene& scene, eng::Size window) {
    Sight sight;
    const eng::Layer* layer = nullptr;
    if (!scene.children().empty()) layer = dynamic_cast<const eng::Layer*>(scene.children().front().get());
    std::set<const eng::Node*> own;
    if (layer) {
        sight.level = dynamic_cast<level::LevelScreen*>(const_cast<eng::Layer*>(layer));
        sight.touchesOn = layer->touchEnabled();
        for (const eng::Node* button : ownButtons(*layer)) {
            if (!button) continue;
            // Noted before the reachability test, so the walk below never lists a screen button a
            // second time as a picture.
            own.insert(button);
            if (auto box = clipped(sceneBox(*button), window); box && button->reachable())
                sight.screenButtons.push_back(*box);
        }
    }
    eng::forEachNode(scene, [&](const eng::Node& node) {
        const std::string_view kind = node.kind();
        if ((kind != "sprite" && kind != "button") || own.count(&node) || !node.reachable()) return;
        auto box = clipped(sceneBox(node), window);
        if (!box) return;
        if (kind == "button" && inLiveMenu(node)) {
            sight.menuButtons.push_back(*box);
        } else {
            // A button outside a live menu lands here as well, so the monkey can still poke at it.
            sight.pictures.push_back(*box);
        }
    });
    return sight;
}

}  // namespace host::monkey
