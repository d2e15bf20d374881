// A host that starts again points the catalogue at its folder a second time,
// or at another one, while a scene is on screen: what the scene shows must
// stay valid and unchanged, and what is built afterwards takes the new folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets.hpp"
#include "engine/director.hpp"
#include "engine/nodes.hpp"
#include "engine/renderer.hpp"
#include "picture_files.hpp"
#include "test_support.hpp"

namespace {

namespace fs = std::filesystem;
constexpr double kFrame = 1.0 / 60;

std::string foreverEffect(int maxParticles) {
    return "<plist version=\"1.0\"><dict><key>duration</key><real>-1</real><key>maxParticles</key><integer>" +
           std::to_string(maxParticles) + "</integer><key>emissionRate</key><real>600</real></dict></plist>";
}

// Reads everything a frame's items point at, as a renderer does, so that a
// dangling one shows under the address sanitizer, and keeps what it saw.
class ReadingRenderer : public eng::Renderer {
public:
    eng::Vec2 pixelsPerPoint(eng::Size) const override { return {1, 1}; }
    void draw(const eng::Frame& frame) override {
        pictures.clear();
        for (const eng::DrawItem& item : frame.items) {
            if (item.kind != eng::DrawItem::Kind::Picture) continue;
            pictures.push_back(item.picture->name + " " + std::to_string(item.picture->width) + "x" +
                               std::to_string(item.picture->height));
        }
    }
    std::vector<std::string> pictures;
};

struct AssetLifetime : test_support::TempFolderTest {
    AssetLifetime() : TempFolderTest("engine-asset-lifetime") {}

    void SetUp() override {
        TempFolderTest::SetUp();
        first = root / "first";
        second = root / "second";
        makeFolder(first, 30, 20, 77);
        makeFolder(second, 50, 40, 5);
        eng::assets().setRoot(first);
        eng::director().reset();
        eng::director().setRenderer(&renderer);
    }
    void TearDown() override {
        eng::director().reset();
        eng::assets().setRoot({});
        TempFolderTest::TearDown();
    }

    void makeFolder(const fs::path& folder, int w, int h, int maxParticles) {
        test_support::writeFile(folder / "Room.png", test_support::encodedPicture("png", w, h));
        test_support::writeFile(folder / "Play.png", test_support::encodedPicture("png", w / 2, h / 2));
        test_support::writeFile(folder / "Play_Down.png", test_support::encodedPicture("bmp", w / 2, h / 2));
        test_support::writeFile(folder / "Sparkle.plist", foreverEffect(maxParticles));
    }

    // A room, a menu with a button, a running effect and a picture that changes every frame.
    void showScene() {
        auto scene = eng::Scene::create("Room");
        room = scene->addChild(eng::Sprite::create("Room.png"));
        auto menu = eng::Menu::create();
        button = menu->addButton(eng::Button::create("Play.png", "Play_Down.png", [] {}));
        scene->addChild(std::move(menu));
        effect = scene->addChild(eng::ParticleSystem::create("Sparkle.plist"));
        flicker = scene->addChild(eng::Sprite::create("Room.png"));
        flicker->schedule("flip", [this] { flicker->setPicture(++flips % 2 ? "Play.png" : "Room.png"); }, 0);
        eng::director().runWithScene(std::move(scene));
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) eng::director().runFrame(kFrame);
    }

    void expectTheSceneAsBuiltInTheFirstFolder() {
        EXPECT_EQ(room->contentSize(), (eng::Size{30, 20}));
        EXPECT_EQ(room->shownPicture().path, first / "Room.png");
        EXPECT_EQ(button->contentSize(), (eng::Size{15, 10}));
        EXPECT_EQ(button->shownPicture().width, 15);
        EXPECT_EQ(effect->definition().maxParticles, 77);
        EXPECT_LE(effect->particles().size(), 77u);
        EXPECT_GT(effect->particles().size(), 0u);
        EXPECT_EQ(renderer.pictures.front(), "Room.png 30x20");
    }

    fs::path first;
    fs::path second;
    ReadingRenderer renderer;
    eng::Sprite* room = nullptr;
    eng::Sprite* flicker = nullptr;
    eng::Button* button = nullptr;
    eng::ParticleSystem* effect = nullptr;
    int flips = 0;
};

}  // namespace

TEST_F(AssetLifetime, NodesKeepWhatTheyWereMadeWithWhenTheFolderIsSetAgain) {
    showScene();
    frames(30);
    expectTheSceneAsBuiltInTheFirstFolder();

    // The same folder again, as a host re-created with its activity does.
    eng::assets().setRoot(first);
    frames(30);
    eng::Frame frame;
    eng::director().buildFrame(frame);
    expectTheSceneAsBuiltInTheFirstFolder();

    // Then another folder: what is on screen stays as it was; what is made
    // from now on, the flickering sprite's next picture included, is the new folder's.
    eng::assets().setRoot(second);
    frames(30);
    expectTheSceneAsBuiltInTheFirstFolder();
    EXPECT_EQ(flicker->shownPicture().path.parent_path(), second);
    EXPECT_TRUE(flicker->contentSize() == (eng::Size{50, 40}) || flicker->contentSize() == (eng::Size{25, 20}));

    auto later = eng::Sprite::create("Room.png");
    EXPECT_EQ(later->contentSize(), (eng::Size{50, 40}));
    auto laterEffect = eng::ParticleSystem::create("Sparkle.plist");
    EXPECT_EQ(laterEffect->definition().maxParticles, 5);
    room->parent()->addChild(std::move(later));
    room->parent()->addChild(std::move(laterEffect));
    frames(30);
    EXPECT_NE(std::find(renderer.pictures.begin(), renderer.pictures.end(), "Room.png 50x40"),
              renderer.pictures.end());
    expectTheSceneAsBuiltInTheFirstFolder();

    // A renderer that has dropped an old picture's pixels gets them again from its own file.
    eng::Image pixels;
    std::string error;
    ASSERT_TRUE(eng::assets().takePixels(room->shownPicture(), pixels, error)) << error;
    EXPECT_EQ(pixels.width, 30);
}

TEST_F(AssetLifetime, ANewSceneAfterANewFolderTakesTheNewFolderAndTheOldSceneGoesCleanly) {
    showScene();
    frames(10);
    eng::assets().setRoot(second);
    frames(10);
    showScene();  // the old scene, with the first folder's pictures and effect, is released here
    frames(10);
    EXPECT_EQ(room->contentSize(), (eng::Size{50, 40}));
    EXPECT_EQ(effect->definition().maxParticles, 5);
    EXPECT_LE(effect->particles().size(), 5u);
    EXPECT_EQ(renderer.pictures.front(), "Room.png 50x40");
}
