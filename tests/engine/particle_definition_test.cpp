/*
 * Checks how a particle effect's plist text becomes an eng::ParticleDefinition, and what happens
 * when the text is bad. Two small builders put the XML together, so a test row shows just the
 * entries it is about. One test reads a full document, one runs a table of accepted documents, and
 * one runs a table of refused ones. The two tables lean on each other: limits accepted in the
 * first, such as 2000 particles, have their neighbours refused in the second. In both tables the
 * output object is filled with odd values before parsing, to show whether the parser replaced them
 * or left them alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/particle_definition.hpp"

namespace {

// Wraps the entries in an XML declaration, a doctype, a plist element and one dict. The entries go
// in unescaped and unchecked, so a row can pass a key without a value, a comment or a bare number
// and have it reach the parser as written.
std::string plist(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict>" +
           entries + "</dict></plist>";
}

// Builds one key and its value: entry("speed", "50") gives <key>speed</key><real>50</real>. The
// type is only the element's name and need not suit the value, which is how rows write "fast" as a
// real or 1.5 as an integer. Nothing is escaped, so "&#x1;" stays a character reference for the
// parser to resolve.
std::string entry(const std::string& key, const std::string& value, const std::string& type = "real") {
    return "<key>" + key + "</key><" + type + ">" + value + "</" + type + ">";
}

}  // namespace

TEST(ParticleDefinition, EveryKeyIsRead) {
    // Related keys get different numbers (start colours 0.1 to 0.4, end colours 0.5 to 0.7 and
    // then 0), so a value stored in its neighbour's field fails a check. When a key is added, give
    // it a value unlike those beside it.
    const std::string text = plist(
        entry("duration", "-1") + entry("maxParticles", "250", "integer") + entry("emissionRate", "125.5") +
        entry("lifespan", "1.5") + entry("lifespanVariance", "0.25") + entry("speed", "200") +
        entry("speedVariance", "20") + entry("angle", "270") + entry("angleVariance", "15") + entry("gravityX", "-3") +
        entry("gravityY", "-98.5") + entry("spreadX", "30") + entry("spreadY", "4") + entry("startSize", "22") +
        entry("endSize", "0") + entry("startColorRed", "0.1") + entry("startColorGreen", "0.2") +
        entry("startColorBlue", "0.3") + entry("startColorAlpha", "0.4") + entry("endColorRed", "0.5") +
        entry("endColorGreen", "0.6") + entry("endColorBlue", "0.7") + entry("endColorAlpha", "0", "integer") +
        entry("rotationStart", "-45") + entry("rotationStartVariance", "30") + entry("rotationEnd", "720") +
        entry("rotationEndVariance", "90") + entry("textureFileName", "Particle_star.png", "string"));
    eng::ParticleDefinition d;
    std::string error;
    // An ASSERT, because the field checks below mean nothing once parsing has failed; the parser's
    // own message is printed with the failure.
    ASSERT_TRUE(eng::parseParticleDefinition(text, d, error)) << error;
    EXPECT_FLOAT_EQ(d.duration, -1);
    EXPECT_EQ(d.maxParticles, 250);
    EXPECT_FLOAT_EQ(d.emissionRate, 125.5f);
    EXPECT_FLOAT_EQ(d.lifespan, 1.5f);
    EXPECT_FLOAT_EQ(d.lifespanVariance, 0.25f);
    EXPECT_FLOAT_EQ(d.speed, 200);
    EXPECT_FLOAT_EQ(d.speedVariance, 20);
    EXPECT_FLOAT_EQ(d.angle, 270);
    EXPECT_FLOAT_EQ(d.angleVariance, 15);
    EXPECT_FLOAT_EQ(d.gravityX, -3);
    EXPECT_FLOAT_EQ(d.gravityY, -98.5f);
    EXPECT_FLOAT_EQ(d.spreadX, 30);
    EXPECT_FLOAT_EQ(d.spreadY, 4);
    EXPECT_FLOAT_EQ(d.startSize, 22);
    EXPECT_FLOAT_EQ(d.endSize, 0);
    EXPECT_FLOAT_EQ(d.startColor.r, 0.1f);
    EXPECT_FLOAT_EQ(d.startColor.g, 0.2f);
    EXPECT_FLOAT_EQ(d.startColor.b, 0.3f);
    EXPECT_FLOAT_EQ(d.startColor.a, 0.4f);
    EXPECT_FLOAT_EQ(d.endColor.r, 0.5f);
    EXPECT_FLOAT_EQ(d.endColor.g, 0.6f);
    EXPECT_FLOAT_EQ(d.endColor.b, 0.7f);
    // Written above as an <integer>, so this also shows that a fractional field takes either
    // number element.
    EXPECT_FLOAT_EQ(d.endColor.a, 0);
    EXPECT_FLOAT_EQ(d.rotationStart, -45);
    EXPECT_FLOAT_EQ(d.rotationStartVariance, 30);
    EXPECT_FLOAT_EQ(d.rotationEnd, 720);
    EXPECT_FLOAT_EQ(d.rotationEndVariance, 90);
    // The key is textureFileName but the field is picture; the two names differ, unlike those of
    // the plain number fields.
    EXPECT_EQ(d.picture, "Particle_star.png");
}

TEST(ParticleDefinition, GoodDocumentsTable) {
    struct Case {
        const char* what;
        std::string text;
        // Each row brings its own check, so it tests only the fields it is about. The lambdas that
        // capture by reference use defaults, which therefore has to be declared before the table
        // and outlive it.
        std::function<void(const eng::ParticleDefinition&)> check;
    };
    // A freshly made definition stands for the built-in values, so changing a default does not
    // mean editing numbers in the rows.
    const eng::ParticleDefinition defaults;
    // Some rows hide a trap. In the unknown-keys row a nested dict holds speed "x", which must be
    // skipped whole while the outer speed of 75 is read. In the "..star..png" row the dots are
    // part of a name, not a ".." step between slashes.
    const Case cases[] = {
        {"absent keys keep the built-in sparkle", plist(entry("speed", "50")),
         [&](const eng::ParticleDefinition& d) {
             EXPECT_FLOAT_EQ(d.speed, 50);
             EXPECT_EQ(d.maxParticles, defaults.maxParticles);
             EXPECT_FLOAT_EQ(d.duration, defaults.duration);
             EXPECT_FLOAT_EQ(d.startColor.g, defaults.startColor.g);
         }},
        {"unknown keys of any type are passed over",
         plist("<key>textureImageData</key><string>H4sIAAAA</string>" + entry("particleLifespan", "nonsense") +
               "<key>blendAdditive</key><true/><key>nested</key><dict><key>speed</key><string>x</string></dict>" +
               entry("speed", "75")),
         [](const eng::ParticleDefinition& d) { EXPECT_FLOAT_EQ(d.speed, 75); }},
        {"whitespace and comments around values",
         plist("<!-- how many -->\n  <key> maxParticles </key>\n  <integer>\n 12 \n</integer>\n"),
         [](const eng::ParticleDefinition& d) { EXPECT_EQ(d.maxParticles, 12); }},
        {"a whole count may be written as a real", plist(entry("maxParticles", "500.000000")),
         [](const eng::ParticleDefinition& d) { EXPECT_EQ(d.maxParticles, 500); }},
        {"lower bounds are inside",
         plist(entry("maxParticles", "1", "integer") + entry("emissionRate", "0") + entry("duration", "0") +
               entry("startColorRed", "0") + entry("lifespan", "0") + entry("startSize", "0")),
         [](const eng::ParticleDefinition& d) {
             // The lowest particle count is 1, not 0: the table of refused documents has 0 turned
             // down as outside 1..2000. The other fields here do accept 0.
             EXPECT_EQ(d.maxParticles, 1);
             EXPECT_FLOAT_EQ(d.emissionRate, 0);
             EXPECT_FLOAT_EQ(d.duration, 0);
             EXPECT_FLOAT_EQ(d.startColor.r, 0);
         }},
        {"upper bounds are inside",
         plist(entry("maxParticles", "2000", "integer") + entry("emissionRate", "10000") + entry("duration", "3600") +
               entry("endColorAlpha", "1")),
         [](const eng::ParticleDefinition& d) {
             // Each of these limits has a refused partner in the next test: 2001 particles, a rate
             // of 10000.5, a duration of 3601 and a colour part above 1.
             EXPECT_EQ(d.maxParticles, 2000);
             EXPECT_FLOAT_EQ(d.emissionRate, 10000);
             EXPECT_FLOAT_EQ(d.duration, 3600);
             EXPECT_FLOAT_EQ(d.endColor.a, 1);
         }},
        {"a bare dict without the plist element", "<dict>" + entry("angle", "45") + "</dict>",
         [](const eng::ParticleDefinition& d) { EXPECT_FLOAT_EQ(d.angle, 45); }},
        {"an empty dict is all defaults", plist(""),
         [&](const eng::ParticleDefinition& d) {
             EXPECT_FLOAT_EQ(d.lifespan, defaults.lifespan);
             EXPECT_EQ(d.picture, "") << "no picture: the dot";
         }},
        {"a picture in a subfolder, its name trimmed", plist(entry("textureFileName", "  fx/star one.png\n", "string")),
         [](const eng::ParticleDefinition& d) { EXPECT_EQ(d.picture, "fx/star one.png"); }},
        {"dots inside a name are no step out", plist(entry("textureFileName", "..star..png", "string")),
         [](const eng::ParticleDefinition& d) { EXPECT_EQ(d.picture, "..star..png"); }},
        {"an empty picture name is the dot", plist(entry("textureFileName", "", "string")),
         [](const eng::ParticleDefinition& d) { EXPECT_EQ(d.picture, ""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::ParticleDefinition d;
        d.maxParticles = 7;  // parsing starts from the defaults, not from what was there
        d.speed = -5;
        std::string error;
        // A row that fails to parse ends the whole test here, so the rows after it are not run.
        ASSERT_TRUE(eng::parseParticleDefinition(c.text, d, error)) << error;
        EXPECT_TRUE(error.empty());
        c.check(d);
    }
}

// A refused document must change nothing, even when the fault comes late. The row giving speed
// twice, 10 and then "x", shows it: the first value is good, yet speed must still be 3 afterwards,
// so values cannot be written to the output as they are read.
TEST(ParticleDefinition, BadDocumentIsRejectedNamingTheFaultAndLeavesTheOutputAlone) {
    struct Case {
        std::string text;
        // A part of the expected message, looked for anywhere in it. Rows that give only the key
        // leave the rest of the wording free. It must not be empty, since an empty string is found
        // in any message.
        std::string complaint;
    };
    // Near-alike rows fail for different reasons. 1e39 fits a double but not a float, whose
    // largest value is about 3.4e38, so it is "not a finite number"; 1e400 is too big even for a
    // double, so it is "out of range". For duration, -1 means for ever and is the exception below
    // 0, so -0.5 and -2 are both refused. The name of 256 letters is one byte over the limit, and
    // its message quotes just the first 80.
    const Case cases[] = {
        {"", "not an XML document"},
        {"<plist><dict><key>speed</key><real>1</real></dict>", "not an XML document"},
        {"speed = 120", "not an XML document"},
        {"<plist version=\"1.0\"><array><real>1</real></array></plist>", "no top-level <dict>"},
        {plist(entry("speed", "fast")), "key \"speed\": \"fast\" is not a number"},
        {plist("<key>speed</key><string>120</string>"), "key \"speed\": the value is a <string>, not a number"},
        {plist(entry("speed", "")), "key \"speed\""},
        {plist(entry("speed", "12abc")), "key \"speed\""},
        {plist(entry("gravityY", "nan")), "key \"gravityY\": \"nan\" is not a finite number"},
        {plist(entry("angle", "inf")), "key \"angle\""},
        {plist(entry("speed", "1e39")), "key \"speed\": \"1e39\" is not a finite number"},
        {plist(entry("speed", "1e400")), "key \"speed\": \"1e400\" is out of range"},
        {plist(entry("speed", "+5")), "key \"speed\": \"+5\" is not a number"},
        {plist(entry("speed", "0x1p3")), "key \"speed\": \"0x1p3\" is not a number"},
        {plist(entry("speed", "-Infinity")), "key \"speed\": \"-Infinity\" is not a finite number"},
        {plist(entry("speed", "1,5")), "key \"speed\": \"1,5\" is not a number"},
        {plist(entry("startSize", "-1")), "key \"startSize\": -1 is outside"},
        {plist(entry("endSize", "-0.5")), "key \"endSize\""},
        {plist(entry("lifespan", "-0.1")), "key \"lifespan\""},
        {plist(entry("maxParticles", "0", "integer")), "key \"maxParticles\": 0 is outside 1..2000"},
        {plist(entry("maxParticles", "2001", "integer")), "key \"maxParticles\": 2001 is outside 1..2000"},
        {plist(entry("maxParticles", "40.5")), "key \"maxParticles\": 40.5 is not a whole number"},
        {plist(entry("maxParticles", "1.5", "integer")), "key \"maxParticles\""},
        {plist(entry("emissionRate", "-1")), "key \"emissionRate\": -1 is outside 0..10000"},
        {plist(entry("emissionRate", "10000.5")), "key \"emissionRate\""},
        {plist(entry("duration", "3601")), "key \"duration\": 3601 is outside 0..3600 (or -1 for ever)"},
        {plist(entry("duration", "-0.5")), "key \"duration\""},
        {plist(entry("duration", "-2")), "key \"duration\""},
        {plist(entry("startColorRed", "1.5")), "key \"startColorRed\": 1.5 is outside 0..1"},
        {plist(entry("endColorAlpha", "-0.01")), "key \"endColorAlpha\""},
        {plist(entry("startColorBlue", "255", "integer")), "key \"startColorBlue\""},
        {plist("<key>speed</key>"), "key \"speed\" has no value"},
        {plist("<key>speed</key><key>angle</key><real>3</real>"), "key \"speed\" has no value"},
        {plist("<real>3</real>"), "expected a <key>"},
        {plist(entry("speed", "10") + entry("speed", "x")), "key \"speed\""},
        // A picture name from the file must not reach outside the asset folder.
        {plist(entry("textureFileName", "../../etc/passwd", "string")),
         "key \"textureFileName\": \"../../etc/passwd\" is refused: a \"..\" step leaves the asset folder"},
        {plist(entry("textureFileName", "fx/../../secret.png", "string")), "a \"..\" step leaves the asset folder"},
        {plist(entry("textureFileName", "fx/..", "string")), "a \"..\" step leaves the asset folder"},
        {plist(entry("textureFileName", "/etc/passwd", "string")), "a path from the root leaves the asset folder"},
        {plist(entry("textureFileName", "C:/Windows/star.png", "string")), "a drive letter leaves the asset folder"},
        {plist(entry("textureFileName", "fx\\..\\..\\star.png", "string")), "it holds a backslash"},
        {plist(entry("textureFileName", "star&#x1;.png", "string")), "it holds a control character"},
        {plist(entry("textureFileName", std::string(256, 'a'), "string")),
         "\"" + std::string(80, 'a') + "\"... is refused: longer than 255 bytes"},
        {plist(entry("textureFileName", "3", "real")), "key \"textureFileName\": the value is a <real>, not a <string>"},
    };
    for (const Case& c : cases) {
        // These rows have no title, so the document itself names the failing one.
        SCOPED_TRACE(c.text);
        eng::ParticleDefinition d;
        // The marks cover a whole number, a fraction, a part of a nested colour and a string, so a
        // partial write to any of these kinds shows up below.
        d.maxParticles = 7;
        d.speed = 3;
        d.endColor.a = 0.5f;
        d.picture = "kept.png";
        std::string error;
        // An EXPECT rather than an ASSERT: a document wrongly accepted is reported, and the
        // remaining checks and rows still run.
        EXPECT_FALSE(eng::parseParticleDefinition(c.text, d, error));
        EXPECT_NE(error.find(c.complaint), std::string::npos) << error;
        EXPECT_EQ(d.maxParticles, 7);
        EXPECT_FLOAT_EQ(d.speed, 3);
        EXPECT_FLOAT_EQ(d.endColor.a, 0.5f);
        EXPECT_EQ(d.picture, "kept.png");
    }
}
