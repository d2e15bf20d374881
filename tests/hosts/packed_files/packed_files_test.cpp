// The phone's packed-file source over a stand-in of the NDK's asset manager:
// packed names, the size cap before and during a read, folders, and every
// asset closed again.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/jni/packed_files.hpp"
#include "engine/test_support.hpp"
#include "fake_asset_manager.hpp"

namespace {

namespace fs = std::filesystem;

// The fixture runs the packed-file source over a real temporary folder: a test writes files under
// root, the fake manager serves them as assets, and eng::PackedFiles reads them through that
// manager. The two globals of the fake carry state between tests. The length offset is set back to
// 0 on both sides of a test, so one that makes assets lie can't affect the next. The count of open
// assets must be back at 0 at the end, which catches a path that returns without closing.
struct Packed : test_support::TempFolderTest {
    Packed() : TempFolderTest("packed-files") {}
    void SetUp() override {
        TempFolderTest::SetUp();
        manager = fakeAssetManager(root);
        fake_asset_length_short_by = 0;
    }
    void TearDown() override {
        EXPECT_EQ(fake_assets_open, 0) << "every asset opened is closed";
        fake_asset_length_short_by = 0;
        deleteFakeAssetManager(manager);
        TempFolderTest::TearDown();
    }
    void write(const fs::path& name, const std::string& bytes) { test_support::writeFile(root / name, bytes); }
    AAssetManager* manager = nullptr;
};

}  // namespace

TEST_F(Packed, FilesAreReadByTheirPackedNames) {
    write("game/Start.png", "picture");
    write("game/fonts/Round.ttf", "font");
    const eng::PackedFiles files(manager);
    struct Case {
        const char* name;
        eng::SmallFile::Status status;
        const char* bytes;
    };
    // The fake joins a name to its root as a plain path, so it would open "./game/Start.png" and
    // "game/../game/Start.png". Missing for these two has to come from the source refusing the
    // name itself.
    const Case cases[] = {
        {"game/Start.png", eng::SmallFile::Status::Read, "picture"},
        {"game/fonts/Round.ttf", eng::SmallFile::Status::Read, "font"},
        {"game/Missing.png", eng::SmallFile::Status::Missing, ""},
        {"game/fonts", eng::SmallFile::Status::Missing, ""},  // a folder is no file
        {"game/../game/Start.png", eng::SmallFile::Status::Missing, ""},
        {"./game/Start.png", eng::SmallFile::Status::Missing, ""},
        {"/game/Start.png", eng::SmallFile::Status::Missing, ""},
        {"", eng::SmallFile::Status::Missing, ""},
    };
    for (const Case& c : cases) {
        const eng::SmallFile read = files.read(c.name, 1024);
        EXPECT_EQ(read.status, c.status) << c.name;
        EXPECT_EQ(read.bytes, c.bytes) << c.name;
        // holds must agree with read: true for the names that can be read, false for the folder
        // and the refused spellings.
        EXPECT_EQ(files.holds(c.name), c.status == eng::SmallFile::Status::Read) << c.name;
    }
}

TEST_F(Packed, AFileOverTheCapIsRefusedBeforeAndWhileItIsRead) {
    write("game/Exact.plist", std::string(100, 'x'));
    write("game/Over.plist", std::string(101, 'x'));
    const eng::PackedFiles files(manager);
    // The cap is inclusive: 100 bytes pass a cap of 100.
    EXPECT_EQ(files.read("game/Exact.plist", 100).bytes.size(), 100u);
    const eng::SmallFile over = files.read("game/Over.plist", 100);
    EXPECT_EQ(over.status, eng::SmallFile::Status::TooLarge);
    EXPECT_EQ(over.reason, "is 101 bytes, more than the 100 allowed");
    // A length that lies: the read itself stops one byte past the cap.
    fake_asset_length_short_by = 50;
    // The 101-byte file now claims 101 - 50 = 51 bytes, which passes the check against 100, so the
    // refusal has to come from the bytes read.
    const eng::SmallFile lying = files.read("game/Over.plist", 100);
    EXPECT_EQ(lying.status, eng::SmallFile::Status::TooLarge);
    EXPECT_TRUE(lying.bytes.empty());
    EXPECT_EQ(files.read("game/Exact.plist", 100).bytes, std::string(100, 'x')) << "read past what its length said";
}

TEST_F(Packed, AFolderCountsOnlyWhenItHoldsFilesOfItsOwn) {
    write("game/Start.png", "picture");
    // nested holds just the folder deeper, so its own listing comes back empty although a file
    // lies further down.
    write("nested/deeper/Only.png", "picture");
    fs::create_directories(root / "empty");
    const eng::PackedFiles files(manager);
    EXPECT_TRUE(files.holdsFolder("game"));
    EXPECT_FALSE(files.holdsFolder("nested")) << "the asset manager lists a folder's files, not its folders";
    EXPECT_FALSE(files.holdsFolder("empty"));
    EXPECT_FALSE(files.holdsFolder("missing"));
    EXPECT_FALSE(files.holdsFolder("../game"));
}
