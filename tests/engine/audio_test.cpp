/*
 * Checks the audio front end without playing any sound, by giving it a backend that writes down
 * the calls it gets. The fixture makes a temporary asset folder with three small files, points the
 * engine's assets at it, catches the log and installs the recording backend. The tests then call
 * the front and compare the journal, the music state and what a listener heard. Asset root, log
 * sink and director are shared by the whole program, so the fixture sets them before each test and
 * sets them again afterwards.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.hpp"
#include "engine/audio.hpp"
#include "engine/director.hpp"
#include "engine/log.hpp"

namespace {

namespace fs = std::filesystem;

// Writes each backend call as a short line into a journal the test keeps.
class RecordingBackend final : public eng::AudioBackend {
public:
    // Keeps a reference, not a copy: the front owns the backend and may drop it, while the test
    // still reads the journal. The journal must therefore outlive the backend.
    explicit RecordingBackend(std::vector<std::string>& journal) : journal_(journal) {}
    void startMusic(const fs::path& file, bool loop) override {
        // Only the file name is written, because the folder has a different random name in each
        // run.
        journal_.push_back("start " + file.filename().string() + (loop ? " looped" : " once"));
    }
    void stopMusic() override { journal_.push_back("stop"); }
    void pauseMusic() override { journal_.push_back("pause"); }
    void resumeMusic() override { journal_.push_back("resume"); }
    void playEffect(const fs::path& file) override { journal_.push_back("effect " + file.filename().string()); }
    void stopEffects() override { journal_.push_back("stop effects"); }
    void pauseEffects() override { journal_.push_back("pause effects"); }
    void resumeEffects() override { journal_.push_back("resume effects"); }

private:
    std::vector<std::string>& journal_;
};

struct AudioFront : ::testing::Test {
    void SetUp() override {
        // mkdtemp writes the final name over the six X characters in place, so it needs a writable
        // string with a closing zero; data() of a std::string gives both.
        std::string pattern = (fs::temp_directory_path() / "engine-audio-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        // The files only have to exist, since the recording backend never opens them. Missing.mp3
        // and Gone.wav, which the tests also ask for, are left out on purpose.
        for (const char* name : {"A.mp3", "B.mp3", "Tap.wav"}) std::ofstream(root / name) << "sound";
        // The sink holds a pointer to this fixture, so TearDown has to replace it before the
        // fixture is destroyed.
        eng::setLogSink([this](std::string_view line) { logged.emplace_back(line); });
        eng::assets().setRoot(root);
        eng::director().reset();
        front.setBackend(std::make_unique<RecordingBackend>(journal));
    }
    void TearDown() override {
        eng::assets().setRoot({});
        eng::setLogSink({});
        eng::director().reset();
        // With an error code, remove_all reports a failed removal here instead of throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root;
    std::vector<std::string> journal;
    std::vector<std::string> logged;
    // Declared after the journal and so destroyed before it, which keeps the backend's reference
    // valid for as long as the backend lives.
    eng::Audio front;
};

// The calls as plain values, so that a row of the table below can list a sequence of them; make()
// turns each into the real call.
enum class Call { PlayA, PlayB, PlayAOnce, PlayMissing, Stop, Pause, Resume };

void make(eng::Audio& front, Call call) {
    switch (call) {
        case Call::PlayA: front.playBackgroundMusic("A.mp3", true); break;
        case Call::PlayB: front.playBackgroundMusic("B.mp3", true); break;
        case Call::PlayAOnce: front.playBackgroundMusic("A.mp3", false); break;
        case Call::PlayMissing: front.playBackgroundMusic("Missing.mp3", true); break;
        case Call::Stop: front.stopBackgroundMusic(); break;
        case Call::Pause: front.pauseBackgroundMusic(); break;
        case Call::Resume: front.resumeBackgroundMusic(); break;
    }
}

}  // namespace

TEST_F(AudioFront, MusicStateMachine) {
    using enum Call;
    using S = eng::MusicState;
    // One row: the calls to make on a fresh front, the exact journal they must leave, and the
    // state, current file and start count at the end.
    struct Case {
        const char* what;
        std::vector<Call> calls;
        std::vector<std::string> backend;
        S state;
        // The name as it was passed to the play call. It stays after a stop and is empty only
        // while nothing has been played.
        const char* current;
        // Counts starts as the front sees them, not as the backend does: playing Missing.mp3 twice
        // writes no start line, yet counts as one start.
        int starts;
    };
    const Case cases[] = {
        {"a first play starts the file", {PlayA}, {"start A.mp3 looped"}, S::Playing, "A.mp3", 1},
        {"a play once is not looped", {PlayAOnce}, {"start A.mp3 once"}, S::Playing, "A.mp3", 1},
        {"the playing file runs on", {PlayA, PlayA, PlayAOnce}, {"start A.mp3 looped"}, S::Playing, "A.mp3", 1},
        {"another file replaces it", {PlayA, PlayB}, {"start A.mp3 looped", "start B.mp3 looped"}, S::Playing, "B.mp3", 2},
        {"resume then play runs on (the entry rule)", {PlayA, Pause, Resume, PlayA},
         {"start A.mp3 looped", "pause", "resume"}, S::Playing, "A.mp3", 1},
        {"play while paused starts afresh", {PlayA, Pause, PlayA}, {"start A.mp3 looped", "pause", "start A.mp3 looped"},
         S::Playing, "A.mp3", 2},
        {"play after a stop starts afresh", {PlayA, Stop, PlayA}, {"start A.mp3 looped", "stop", "start A.mp3 looped"},
         S::Playing, "A.mp3", 2},
        {"stop keeps the music; resume after a stop does nothing", {PlayA, Stop, Resume}, {"start A.mp3 looped", "stop"},
         S::Stopped, "A.mp3", 1},
        {"pause only from playing", {Pause, PlayA, Pause, Pause}, {"start A.mp3 looped", "pause"}, S::Paused, "A.mp3", 1},
        {"resume only from paused", {Resume, PlayA, Resume}, {"start A.mp3 looped"}, S::Playing, "A.mp3", 1},
        {"stop from paused", {PlayA, Pause, Stop, Stop}, {"start A.mp3 looped", "pause", "stop"}, S::Stopped, "A.mp3", 1},
        {"nothing to stop at first", {Stop}, {}, S::Stopped, "", 0},
        {"a missing file plays in the state only", {PlayMissing, PlayMissing, Pause}, {"pause"}, S::Paused,
         "Missing.mp3", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one front, so each begins with a reset. That also takes the recording
        // backend away, hence the new one two lines down. The journal is cleared after the reset,
        // so nothing written before the row's own calls can count in it.
        front.reset();
        journal.clear();
        front.setBackend(std::make_unique<RecordingBackend>(journal));
        for (Call call : c.calls) make(front, call);
        EXPECT_EQ(journal, c.backend);
        EXPECT_EQ(front.musicState(), c.state);
        EXPECT_EQ(front.currentMusic(), c.current);
        EXPECT_EQ(front.musicStarts(), c.starts);
    }
}

// Gone.wav is asked for twice but expected in the log once, so a sound that is played over and
// over does not flood it. Neither request may reach the backend.
TEST_F(AudioFront, EffectsReachTheBackendAndAMissingOneOnlyWarns) {
    front.playEffect("Tap.wav");
    front.playEffect("Gone.wav");
    front.playEffect("Gone.wav");
    front.stopAllEffects();
    front.pauseAllEffects();
    front.resumeAllEffects();
    EXPECT_EQ(journal, (std::vector<std::string>{"effect Tap.wav", "stop effects", "pause effects", "resume effects"}));
    EXPECT_EQ(logged, std::vector<std::string>{R"(warning: sound "Gone.wav" not found; playing nothing)"});
    EXPECT_EQ(front.musicState(), eng::MusicState::Stopped) << "effects leave the music alone";
}

TEST_F(AudioFront, ListenerHearsEveryCallFirstAndInOrderWithTheDirectorsTime) {
    std::vector<eng::AudioCall> heard;
    front.setListener([&](const eng::AudioCall& call) {
        heard.push_back(call);
        // The listener writes into the same journal as the backend, so the order of the lines
        // shows that the listener is told before the backend acts.
        journal.push_back(std::string("heard ") + eng::audioOpName(call.op));
    });
    front.playBackgroundMusic("A.mp3", true);
    eng::director().runFrame(1.0 / 60);
    eng::director().runFrame(0.25);
    // Read back rather than worked out, so the comparison below can be exact. The two steps add up
    // to about 0.267, and the check makes sure the time really differs from the 0 of the first
    // call.
    const double later = eng::director().time();
    ASSERT_GT(later, 0.25);
    front.playBackgroundMusic("A.mp3", false);  // runs on, but is still heard
    front.pauseBackgroundMusic();
    front.resumeBackgroundMusic();
    front.stopBackgroundMusic();
    front.resumeBackgroundMusic();  // does nothing, but is still heard
    front.playEffect("Tap.wav");
    front.stopAllEffects();
    front.pauseAllEffects();
    front.resumeAllEffects();

    using Op = eng::AudioOp;
    // Each entry holds operation, name, loop flag and time. Only the play calls carry a name, and
    // the loop flag is the one passed in, even when the music just runs on.
    const std::vector<eng::AudioCall> expected{
        {Op::MusicPlay, "A.mp3", true, 0},    {Op::MusicPlay, "A.mp3", false, later}, {Op::MusicPause, "", false, later},
        {Op::MusicResume, "", false, later},  {Op::MusicStop, "", false, later},      {Op::MusicResume, "", false, later},
        {Op::EffectPlay, "Tap.wav", false, later}, {Op::EffectsStop, "", false, later}, {Op::EffectsPause, "", false, later},
        {Op::EffectsResume, "", false, later},
    };
    EXPECT_EQ(heard, expected);
    // Ten calls are heard but only eight reach the backend: the second play of the running A.mp3
    // and the resume after the stop have no line of their own.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "heard music-play", "start A.mp3 looped", "heard music-play", "heard music-pause", "pause",
                           "heard music-resume", "resume", "heard music-stop", "stop", "heard music-resume",
                           "heard effect-play", "effect Tap.wav", "heard effects-stop", "stop effects",
                           "heard effects-pause", "pause effects", "heard effects-resume", "resume effects",
                       }));
}

TEST_F(AudioFront, ResetSilencesForgetsTheListenerAndStops) {
    int heard = 0;
    front.setListener([&](const eng::AudioCall&) { ++heard; });
    front.playBackgroundMusic("A.mp3", true);
    front.reset();
    EXPECT_EQ(front.musicState(), eng::MusicState::Stopped);
    EXPECT_EQ(front.currentMusic(), "");
    EXPECT_EQ(front.musicStarts(), 0);
    front.playBackgroundMusic("B.mp3", true);
    front.playEffect("Tap.wav");
    // The single line also shows that the reset dropped the backend without sending it a stop
    // first.
    EXPECT_EQ(journal, std::vector<std::string>{"start A.mp3 looped"}) << "the recording backend is gone";
    EXPECT_EQ(heard, 1) << "the listener is gone";
    // The cast gives null for any other type, so this proves that a silent backend has taken the
    // recorder's place and the front is never left without one.
    EXPECT_NE(dynamic_cast<eng::SilentAudio*>(&front.backend()), nullptr);
}
