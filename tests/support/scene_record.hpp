#pragma once
// A record of a level's scene as set-up builds it: every layout row's node
// (its kind, picture, position, scales, z-order, visibility, opacity and the
// order it was added in), kept as test data under tests/data/levels/, one file
// for each level and window size. A test compares the scene it builds with
// the record field by field, so a change to a table or to the builder shows
// as a failure that names the node.
//
// The records are made from the tables themselves, after every row has been
// checked against its table row; to make them anew after a deliberate change:
//
//     TIDYROOMS_WRITE_LEVEL_RECORDS=1 build/tests/game_tests --gtest_filter='*LevelScene*'
//
// and read the difference (git diff tests/data/levels) before committing it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "level/LevelScreen.hpp"

namespace record {

struct RowNode {
    int row = 0;
    std::string kind;
    std::string picture;
    float x = 0;
    float y = 0;
    float scaleX = 0;
    float scaleY = 0;
    int z = 0;
    bool visible = false;
    int opacity = 0;
    int order = 0;  // the order added among the screen's children
};

struct SceneRecord {
    int level = 0;
    int width = 0;
    int height = 0;
    std::vector<RowNode> rows;
};

// The record's file for a level on a window of this size.
std::filesystem::path recordFile(int level, int width, int height);

// What the running level screen has built for each row of its layout table.
SceneRecord recordOf(const level::LevelScreen& screen);

// Reads a record; a missing or damaged file is a failure that says so.
::testing::AssertionResult readRecord(const std::filesystem::path& file, SceneRecord& into);
void writeRecord(const std::filesystem::path& file, const SceneRecord& record);

// Every row of `built` as `expected` has it, field by field; each difference
// is a failure naming the level, the window, the row and its picture.
void expectSameScene(const SceneRecord& built, const SceneRecord& expected);

// True when the records are to be made anew rather than compared.
bool writingRecords();

}  // namespace record
