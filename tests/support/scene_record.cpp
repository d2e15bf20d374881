/*
 * Turns a running level screen into a plain list of row values, stores such lists as JSON, and
 * compares two of them through GoogleTest. recordOf takes the values from the live nodes;
 * writeRecord and readRecord carry them to and from the path that recordFile builds.
 * expectSameScene then pairs the built and the stored rows by position. The JSON keys are spelled
 * out separately for writing and reading, so toJson and fromJson must change together.
 */
#include "support/scene_record.hpp"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace record {
namespace {

using nlohmann::json;

// In the order a reader looks for them: the row first.
nlohmann::ordered_json toJson(const RowNode& n) {
    // ordered_json keeps the keys as listed here; plain json would sort them by name. Floats widen
    // to double and are dumped with enough digits to read back as the same float, which the exact
    // comparison in expectField relies on.
    return {{"row", n.row},       {"kind", n.kind},     {"picture", n.picture}, {"x", n.x},
            {"y", n.y},           {"scaleX", n.scaleX}, {"scaleY", n.scaleY},   {"z", n.z},
            {"visible", n.visible}, {"opacity", n.opacity}, {"order", n.order}};
}

// A missing key or a value of the wrong type throws a json::exception, which readRecord turns into
// a failed assertion.
RowNode fromJson(const json& j) {
    RowNode n;
    n.row = j.at("row").get<int>();
    n.kind = j.at("kind").get<std::string>();
    n.picture = j.at("picture").get<std::string>();
    n.x = j.at("x").get<float>();
    n.y = j.at("y").get<float>();
    n.scaleX = j.at("scaleX").get<float>();
    n.scaleY = j.at("scaleY").get<float>();
    n.z = j.at("z").get<int>();
    n.visible = j.at("visible").get<bool>();
    n.opacity = j.at("opacity").get<int>();
    n.order = j.at("order").get<int>();
    return n;
}

std::string where(const SceneRecord& s, const RowNode& n) {
    std::ostringstream out;
    out << "level " << s.level << " at " << s.width << "x" << s.height << ", row " << n.row << " (" << n.picture << ")";
    return out.str();
}

// EXPECT_EQ doesn't end the test, so one run reports every differing field. Floats must match
// exactly, with no tolerance.
template <class T>
void expectField(const SceneRecord& s, const RowNode& built, const char* field, const T& actual, const T& recorded) {
    EXPECT_EQ(actual, recorded) << where(s, built) << ": " << field << " is " << ::testing::PrintToString(actual)
                                << ", the record says " << ::testing::PrintToString(recorded);
}

}  // namespace

// Level 3 on a 480 by 320 window gives levels/level3_480x320.json under the test data directory.
std::filesystem::path recordFile(int level, int width, int height) {
    return std::filesystem::path(TEST_DATA_DIR) / "levels" /
           ("level" + std::to_string(level) + "_" + std::to_string(width) + "x" + std::to_string(height) + ".json");
}

SceneRecord recordOf(const level::LevelScreen& screen) {
    SceneRecord r;
    r.level = screen.definition().values.number;
    r.width = static_cast<int>(screen.windowSize().width);
    r.height = static_cast<int>(screen.windowSize().height);
    const level::Layout& layout = screen.definition().layout;
    for (std::span<const level::LayoutRow> run : {layout.firstRun, layout.secondRun}) {
        for (const level::LayoutRow& row : run) {
            const eng::Node* n = screen.node(row.row);
            // A row without a node leaves no entry, so an index in rows may differ from the row's
            // number.
            if (!n) continue;
            // The values fill RowNode by position, so they must follow the order of its members. A
            // node without a picture is recorded with an empty name.
            r.rows.push_back({row.row, n->kind(), n->picture() ? *n->picture() : std::string(), n->position().x,
                              n->position().y, n->scaleX(), n->scaleY(), n->zOrder(), n->visible(), n->opacity(),
                              n->orderAdded()});
        }
    }
    return r;
}

::testing::AssertionResult readRecord(const std::filesystem::path& file, SceneRecord& into) {
    std::ifstream in(file);
    if (!in) return ::testing::AssertionFailure() << "no record " << file << " (see support/scene_record.hpp)";
    try {
        const json doc = json::parse(in);
        into.level = doc.at("level").get<int>();
        into.width = doc.at("window").at(0).get<int>();
        into.height = doc.at("window").at(1).get<int>();
        // Drops rows from an earlier read. If a later row throws, the caller keeps those read so
        // far.
        into.rows.clear();
        for (const json& row : doc.at("rows")) into.rows.push_back(fromJson(row));
    } catch (const json::exception& e) {
        return ::testing::AssertionFailure() << "the record " << file << " is damaged: " << e.what();
    }
    return ::testing::AssertionSuccess();
}

// One row a line, so that a changed row reads as one changed line.
void writeRecord(const std::filesystem::path& file, const SceneRecord& record) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file);
    out << "{\"level\": " << record.level << ", \"window\": [" << record.width << ", " << record.height
        << "], \"rows\": [\n";
    for (std::size_t i = 0; i < record.rows.size(); ++i) {
        // dump() without an indent stays on one line; the last row gets no comma, as JSON
        // requires.
        out << "  " << toJson(record.rows[i]).dump() << (i + 1 < record.rows.size() ? ",\n" : "\n");
    }
    out << "]}\n";
}

void expectSameScene(const SceneRecord& built, const SceneRecord& expected) {
    EXPECT_EQ(built.level, expected.level);
    EXPECT_EQ(built.width, expected.width);
    EXPECT_EQ(built.height, expected.height);
    EXPECT_EQ(built.rows.size(), expected.rows.size()) << "the level builds another number of rows than its record";
    // With 10 rows built and 12 recorded, the first 10 are still compared. A row missing in the
    // middle shifts those after it, which then fail on the row number too.
    const std::size_t both = std::min(built.rows.size(), expected.rows.size());
    for (std::size_t i = 0; i < both; ++i) {
        const RowNode& b = built.rows[i];
        const RowNode& e = expected.rows[i];
        expectField(built, b, "the row number", b.row, e.row);
        expectField(built, b, "kind", b.kind, e.kind);
        expectField(built, b, "picture", b.picture, e.picture);
        expectField(built, b, "x", b.x, e.x);
        expectField(built, b, "y", b.y, e.y);
        expectField(built, b, "scaleX", b.scaleX, e.scaleX);
        expectField(built, b, "scaleY", b.scaleY, e.scaleY);
        expectField(built, b, "z", b.z, e.z);
        expectField(built, b, "visible", b.visible, e.visible);
        expectField(built, b, "opacity", b.opacity, e.opacity);
        expectField(built, b, "order", b.order, e.order);
    }
}

bool writingRecords() {
    const char* flag = std::getenv("TIDYROOMS_WRITE_LEVEL_RECORDS");
    // The null test comes first because an unset variable can't become a string. Only exactly "1"
    // counts; "true" or "0" leaves the records alone.
    return flag && std::string(flag) == "1";
}

}  // namespace record
