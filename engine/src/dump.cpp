// The scene as JSON, the form in which outside tools look at what is on screen.
#include <nlohmann/json.hpp>

#include "engine/director.hpp"

namespace eng {
namespace {

// A missing string becomes null, which keeps it distinct from an empty one.
nlohmann::json textOrNull(const std::string* s) { return s ? nlohmann::json(*s) : nlohmann::json(nullptr); }

// Recurses through the whole subtree, so the call depth follows the tree's depth. Hidden nodes are
// listed too, with visible false.
nlohmann::json describe(const Node& node) {
    nlohmann::json children = nlohmann::json::array();
    for (const auto& child : node.children()) children.push_back(describe(*child));
    return {
        {"kind", node.kind()},
        {"name", node.name()},
        {"picture", textOrNull(node.picture())},
        {"text", textOrNull(node.text())},
        {"x", node.position().x},
        {"y", node.position().y},
        {"width", node.contentSize().width},
        {"height", node.contentSize().height},
        {"scaleX", node.scaleX()},
        {"scaleY", node.scaleY()},
        {"z", node.zOrder()},
        {"order", node.orderAdded()},
        {"visible", node.visible()},
        {"opacity", node.opacity()},
        {"children", std::move(children)},
    };
}

}  // namespace

// The scene is itself a node and becomes the root; with no scene running, both "scene" and "root"
// are null. The window is an array of width, then height.
std::string dumpSceneJson(const Director& d) {
    const Scene* scene = d.runningScene();
    nlohmann::json doc = {
        {"time", d.time()},
        {"scene", scene ? nlohmann::json(scene->name()) : nlohmann::json(nullptr)},
        {"paused", d.isPaused()},
        {"window", {d.windowSize().width, d.windowSize().height}},
        {"root", scene ? describe(*scene) : nlohmann::json(nullptr)},
    };
    // Indents by one space. The library throws here if a string is not valid UTF-8.
    return doc.dump(1);
}

}  // namespace eng
