// Once the game-over popup is up, nothing hands the touches back to the room
// behind it: neither a hint that ends after it nor a no-hint popup closed after it.
#include "shell/game_state.hpp"
#include "support/game_fixture.hpp"

namespace {

struct EndGuard : GameFixture {};

}  // namespace

TEST_F(EndGuard, HintEndingAfterTheGameOverLeavesTouchesOff) {
    level::LevelScreen& screen = openLevel(1);
    wait(179);
    ASSERT_EQ(screen.elapsedSeconds(), 179);
    tap(screen.hud().hintButton->position());
    ASSERT_FALSE(screen.touchEnabled()) << "the hint is shown";
    wait(1.2);
    ASSERT_NE(screen.endPopup().gameOverMenu, nullptr) << "the game over came while the hint was up";
    wait(1.5);
    EXPECT_FALSE(screen.touchEnabled()) << "the hint's end does not reopen the room";
    const int score = screen.score();
    const auto litter = aiming::grabPoint(screen, 52);
    ASSERT_TRUE(litter);
    drag(*litter, screen.node(59)->position(), 10);
    EXPECT_EQ(screen.score(), score);
}

TEST_F(EndGuard, NoHintPopupClosedAfterTheGameOverLeavesTouchesOff) {
    HINTS = 0;
    level::LevelScreen& screen = openLevel(2);
    wait(179.5);
    tap(screen.hud().hintButton->position());
    ASSERT_TRUE(logged("no hint available"));
    wait(1);
    ASSERT_NE(screen.endPopup().gameOverMenu, nullptr);
    tap(screen.design(640, 170));  // on the play button, clear of the replay button
    ASSERT_TRUE(logged("clicked Resume popup"));
    EXPECT_FALSE(screen.touchEnabled());
}
