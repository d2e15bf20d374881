// The game with no asset folder at all, an empty one, or one holding damaged
// pictures and a damaged particle definition: it starts, every screen comes
// up, a level plays with placeholders, and each missing or damaged asset is
// warned about once, however often it is used.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets.hpp"
#include "level/fixture_level.hpp"
#include "robust/scratch_folder.hpp"

namespace {

namespace fs = std::filesystem;

constexpr eng::Vec2 kPlay{902, 295};
constexpr eng::Vec2 kLevel2{525, 395};
constexpr eng::Vec2 kPause{215, 60};

struct AssetFolder {
    const char* name;
    std::function<fs::path(const robust::ScratchFolder&)> make;
    // Assets expected to be damaged rather than missing, as "kind:name".
    std::vector<std::string> damaged;
};

// Damaged beyond reading, each in its own way.
const char kNotAPicture[] = "this is not a picture at all";
const char kTruncatedPng[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHD";
const char kBrokenPlist[] = "<plist version=\"1.0\"><dict><key>speed</key><real>12";
// Headers that claim far more than any picture may be, over a few bytes of nothing.
const char kPngClaiming16000Square[] =
    "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x3e\x80\0\0\x3e\x80\x08\x02\0\0\0\0\0\0\0"
    "\0\0\0\x10IDATxxxxxxxxxxxxxxxx\0\0\0\0";
const char kJpegClaiming65500Square[] = "\xff\xd8\xff\xc0\0\x11\x08\xff\xdc\xff\xdc\x03\x01\x22\0\x02\x11\x01\x03\x11\x01"
                                        "\xff\xda garbage garbage garbage\xff\xd9";

const AssetFolder kFolders[] = {
    {"NoFolderAtAll", [](const robust::ScratchFolder& f) { return f / "not-there"; }, {}},
    {"AnEmptyFolder", [](const robust::ScratchFolder& f) { return f.path(); }, {}},
    {"DamagedPicturesAndParticle",
     [](const robust::ScratchFolder& f) {
         fs::copy_file(fs::path(ASSETS_DIR) / "placeholders.tsv", f / "placeholders.tsv");
         f.write("Level_Bar.png", kNotAPicture);
         f.write("main_play.png", std::string(kTruncatedPng, sizeof kTruncatedPng - 1));
         f.write("Stars.plist", kBrokenPlist);
         return f.path();
     },
     {"picture:Level_Bar.png", "picture:main_play.png", "particle:Stars.plist"}},
    {"LyingPicturesAndAHugeParticle",
     [](const robust::ScratchFolder& f) {
         fs::copy_file(fs::path(ASSETS_DIR) / "placeholders.tsv", f / "placeholders.tsv");
         f.write("main_Bg.png", std::string(kPngClaiming16000Square, sizeof kPngClaiming16000Square - 1));
         f.write("Level_Bar.png", std::string(kJpegClaiming65500Square, sizeof kJpegClaiming65500Square - 1));
         f.write("Stars.plist", "<plist version=\"1.0\"><dict></dict></plist>");
         fs::resize_file(f / "Stars.plist", std::uintmax_t{300} << 20);  // sparse: no disk taken
         return f.path();
     },
     {"picture:main_Bg.png", "picture:Level_Bar.png", "particle:Stars.plist"}},
};

void PrintTo(const AssetFolder& folder, std::ostream* os) { *os << folder.name; }

// "kind:name" of a warning about an asset, or "" when the line is no such warning.
std::string assetWarned(const std::string& line) {
    static const std::map<std::string, std::string> kKinds{{"warning: picture \"", "picture"},
                                                           {"warning: font \"", "font"},
                                                           {"warning: particle definition \"", "particle"},
                                                           {"warning: sound \"", "sound"}};
    for (const auto& [start, kind] : kKinds) {
        if (line.rfind(start, 0) != 0) continue;
        const auto end = line.find('"', start.size());
        return kind + ":" + line.substr(start.size(), end - start.size());
    }
    return {};
}

class MissingAssets : public GameFixture, public ::testing::WithParamInterface<AssetFolder> {
protected:
    // One put-away task of the running level, done by dragging its item onto its target.
    void doAPutAwayTask() {
        const auto& s = level();
        for (const level::DragItem& item : s.definition().dragItems) {
            if (item.outcome != level::Outcome::PutAway || s.node(item.row)->opacity() <= 1) continue;
            const auto from = aiming::grabPoint(s, item.row);
            if (!from) continue;
            drag(*from, s.node(item.target)->position(), 10);
            return;
        }
        FAIL() << "no put-away item of " << sceneName() << " can be taken";
    }
};

TEST_P(MissingAssets, TheGameStartsAndPlaysWithOneWarningPerAsset) {
    robust::ScratchFolder scratch;
    eng::assets().setRoot(GetParam().make(scratch));

    start();
    wait(1);
    ASSERT_EQ(sceneName(), "HelloWorld");
    tap(kPlay);
    wait(1.6);
    ASSERT_EQ(sceneName(), "Select_Levels");
    tap(kLevel2);
    wait(1.5);
    ASSERT_EQ(sceneName(), "Level_Screen_2");
    // A task, then the same level again from the pause popup's restart, and the task again.
    doAPutAwayTask();
    EXPECT_EQ(level().score(), 10);
    tap(kPause);
    ASSERT_TRUE(eng::director().isPaused());
    const eng::Button* restart = buttonsOf(*level().popup().menu).at(2);
    tap(restart->parent()->toScene(restart->position()));
    wait(1.2);
    ASSERT_EQ(sceneName(), "Level_Screen_2");
    EXPECT_EQ(level().score(), 0);
    doAPutAwayTask();
    EXPECT_EQ(level().score(), 10);
    back();
    wait(1);
    tap(kPlay);
    wait(1.6);
    EXPECT_EQ(sceneName(), "Select_Levels");

    std::map<std::string, int> warnings;
    for (const std::string& line : log_) {
        if (const std::string asset = assetWarned(line); !asset.empty()) ++warnings[asset];
    }
    EXPECT_GT(warnings.size(), 50u) << "every picture of these screens is missing or damaged";
    for (const auto& [asset, times] : warnings)
        EXPECT_EQ(times, 1) << asset << " was warned about " << times << " times";
    for (const std::string& asset : GetParam().damaged) {
        SCOPED_TRACE(asset);
        ASSERT_EQ(warnings.count(asset), 1u);
        const bool saysDamaged = std::any_of(log_.begin(), log_.end(), [&](const std::string& line) {
            return assetWarned(line) == asset &&
                   (line.find("cannot be read") != std::string::npos || line.find("is damaged") != std::string::npos);
        });
        EXPECT_TRUE(saysDamaged) << "the warning says the file is damaged, not missing";
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, MissingAssets, ::testing::ValuesIn(kFolders),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
