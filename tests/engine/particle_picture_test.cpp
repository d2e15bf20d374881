// An emitter whose definition names a picture draws each particle as that
// picture, turned and tinted; one whose picture is missing, or whose
// definition names a path outside the asset folder, draws dots and says why.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets.hpp"
#include "engine/frame_builder.hpp"
#include "engine/nodes.hpp"
#include "engine/node.hpp"
#include "picture_files.hpp"
#include "test_support.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::writeFile;

// One particle that stays where it is born, the emitter's centre, for a second.
std::string stillEffect(const std::string& pictureEntry) {
    // A rate of 100 a second with room for one particle means one is due after 0.01 s, and no
    // other can join it while it lives. The turn from 0 to 90 over a life of 1 s makes the angle
    // tell the particle's age: 45 at half its life.
    return "<plist version=\"1.0\"><dict>"
           "<key>duration</key><real>-1</real><key>maxParticles</key><integer>1</integer>"
           "<key>emissionRate</key><real>100</real><key>lifespan</key><real>1</real>"
           "<key>lifespanVariance</key><real>0</real><key>speed</key><real>0</real>"
           "<key>speedVariance</key><real>0</real><key>spreadX</key><real>0</real><key>spreadY</key><real>0</real>"
           "<key>startSize</key><real>40</real><key>endSize</key><real>40</real>"
           "<key>rotationStart</key><real>0</real><key>rotationEnd</key><real>90</real>" +
           pictureEntry + "</dict></plist>";
}

// The name goes into the XML as it stands, so it must hold no character that XML would need
// escaped, such as & or <.
std::string pictureEntry(const std::string& name) { return "<key>textureFileName</key><string>" + name + "</string>"; }

struct ParticlePictures : test_support::AssetFolderTest {
    ParticlePictures() : AssetFolderTest("engine-particle-pictures") {}

    // The frame's items of the emitter, half of its particle's life in.
    std::vector<eng::DrawItem> drawnHalfway(const std::string& file) {
        auto scene = eng::Scene::create("Test");
        auto* emitter = scene->addChild(eng::ParticleSystem::create(file));
        emitter->setPosition({100, 80});
        // The first step is just long enough for the birth, the second brings the particle to half
        // its life. Whether or not the first step also ages it, its age is 0.49 to 0.5 s and its
        // turn 44.1 to 45 degrees, within the tolerance of 1 used below.
        emitter->update(0.01);
        emitter->update(0.49);
        eng::Frame frame;
        frame.window = {200, 160};
        eng::FrameBuilder(frame).addTree(*scene);
        return frame.items;
    }
};

}  // namespace

TEST_F(ParticlePictures, EachParticleIsItsPictureWithItsShapeKeptAndTurned) {
    writeFile(root / "Wide star.png", test_support::encodedPicture("png", 40, 20));
    writeFile(root / "Stars.plist", stillEffect(pictureEntry("Wide star.png")));
    const auto items = drawnHalfway("Stars.plist");
    ASSERT_EQ(items.size(), 1u);
    const eng::DrawItem& particle = items[0];
    // A particle with a picture keeps the kind Dot; only the picture pointer sets it apart from a
    // plain one.
    EXPECT_EQ(particle.kind, eng::DrawItem::Kind::Dot);
    ASSERT_NE(particle.picture, nullptr);
    EXPECT_EQ(particle.picture->name, "Wide star.png");
    EXPECT_FLOAT_EQ(particle.size.width, 40) << "the size is the picture's longer side";
    // The start size of 40 goes to the longer side, and the other follows the picture's shape: 40
    // * 20 / 40 = 20.
    EXPECT_FLOAT_EQ(particle.size.height, 20);
    EXPECT_NEAR(particle.angle, 45, 1) << "halfway from its start turn to its end turn";
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(ParticlePictures, WithoutAPictureOrWithAMissingOneEachParticleIsARoundDot) {
    writeFile(root / "Plain.plist", stillEffect(""));
    writeFile(root / "Lost.plist", stillEffect(pictureEntry("Gone.png")));
    for (const char* file : {"Plain.plist", "Lost.plist"}) {
        SCOPED_TRACE(file);
        const auto items = drawnHalfway(file);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].picture, nullptr);
        EXPECT_FLOAT_EQ(items[0].size.width, 40);
        EXPECT_FLOAT_EQ(items[0].angle, 0) << "a dot is never turned";
    }
    // The log is not cleared between the two passes, so one line in all means that the plain
    // definition said nothing and the lost picture was told once.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("\"Gone.png\" not found"), std::string::npos) << logged[0];
}

// A definition is a file anyone may drop in: the picture it names is looked
// up in the asset folder and nowhere else.
TEST_F(ParticlePictures, APathOutOfTheAssetFolderIsRefusedWithAMessage) {
    // A real, readable picture just beside the folder: if it were missing, a failed lookup could
    // pass for a refusal.
    const fs::path outside = root.parent_path() / (root.filename().string() + "-outside.png");
    writeFile(outside, test_support::encodedPicture("png", 8, 8));
    writeFile(root / "Hostile.plist", stillEffect(pictureEntry("../" + outside.filename().string())));
    writeFile(root / "Rooted.plist", stillEffect(pictureEntry(outside.string())));
    for (const char* file : {"Hostile.plist", "Rooted.plist"}) {
        SCOPED_TRACE(file);
        // Cleared for each definition, so that the count of one below belongs to this file alone.
        logged.clear();
        const auto items = drawnHalfway(file);
        // This also holds for an empty list, so the test does not ask whether a damaged definition
        // still gives particles.
        EXPECT_TRUE(std::all_of(items.begin(), items.end(), [](const eng::DrawItem& i) { return !i.picture; }));
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find(std::string("particle definition \"") + file + "\" is damaged"), std::string::npos)
            << logged[0];
        EXPECT_NE(logged[0].find("leaves the asset folder"), std::string::npos) << logged[0];
    }
    // An entry here would mean that the name got as far as the catalogue; the refusal has to come
    // before any lookup.
    for (const auto& [name, picture] : eng::assets().pictures()) ADD_FAILURE() << "looked up " << name;
    std::error_code ec;
    fs::remove(outside, ec);
}
