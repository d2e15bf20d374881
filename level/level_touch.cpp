// The touch interaction model: the three handlers run the level's orders of
// tests over its drag items, tap items and brush. What a touch-down takes is
// the touch oracle's answer, so that every tool that asks it agrees with the game.
#include <algorithm>

#include "engine/log.hpp"
#include "level/LevelScreen.hpp"
#include "level/touch_oracle.hpp"

namespace level {
namespace {

constexpr float kGlideHomeSeconds = 0.5f;

}  // namespace

const DragItem* LevelScreen::dragItem(int row) const {
    auto it = std::find_if(definition_.dragItems.begin(), definition_.dragItems.end(),
                           [row](const DragItem& d) { return d.row == row; });
    return it == definition_.dragItems.end() ? nullptr : &*it;
}

const TapItem* LevelScreen::tapItem(int row) const {
    auto it = std::find_if(definition_.tapItems.begin(), definition_.tapItems.end(),
                           [row](const TapItem& t) { return t.row == row; });
    return it == definition_.tapItems.end() ? nullptr : &*it;
}

void LevelScreen::select(int row) {
    for (int other : selectable_) selected_[static_cast<std::size_t>(other)] = 0;
    selected_[static_cast<std::size_t>(row)] = 1;
}

// --- touch-down ---------------------------------------------------------------

void LevelScreen::onTouchesBegan(std::span<const eng::Touch> touches) {
    storeTouchPoint(touches);
    // Nothing a touch-down does moves or resizes what it tests, so what it
    // takes can be read first and done after. Each button acts on its own,
    // whatever the others found.
    const TouchDown down = touchDownAt(*this, touch_);
    if (down.soundButton) isSound();
    if (down.hintButton) getHint();
    if (down.pauseButton) openPausePopup();
    for (int row : down.taps) tapOutcome(*tapItem(row));
    if (down.selected == 0) return;
    select(down.selected);
    // The object picked up follows the finger from now on, even if it was
    // still gliding home from an earlier release.
    node(down.selected)->stopAllActions();
}

void LevelScreen::tapOutcome(const TapItem& item) {
    eng::Node* tapped = node(item.row);
    if (tapped->opacity() <= 1) return;
    tapped->setOpacity(0);
    eng::Node* found = node(item.foundMarker);
    found->setVisible(true);
    addParticle("Stars.plist", 2, found->position());
    isScoreToy();
    tap_Sound();
}

// --- touch-move ---------------------------------------------------------------

void LevelScreen::onTouchesMoved(std::span<const eng::Touch> touches) {
    storeTouchPoint(touches);
    for (const Step& step : definition_.order.move) {
        if (step.op == Op::Rub) {
            if (isSelected(definition_.brush.row) && rub() == AfterRub::EndMove) return;
        } else if (isSelected(step.row)) {
            dragStep(*dragItem(step.row));
        }
    }
}

void LevelScreen::dragStep(const DragItem& item) {
    eng::Node* carried = node(item.row);
    carried->setPosition(touch_);
    if (!carried->boundingBox().intersects(node(item.target)->boundingBox())) return;
    if (carried->opacity() <= 1) return;
    if (item.outcome == Outcome::Litter) {
        litterOutcome(item);
    } else {
        putAwayOutcome(item);
    }
}

void LevelScreen::putAwayOutcome(const DragItem& item) {
    node(item.row)->setOpacity(0);
    if (item.copy != 0) node(item.copy)->setVisible(true);
    const int placeRow = item.particleAt == ParticleAt::Copy && item.copy != 0 ? item.copy : item.target;
    addParticle("Stars.plist", item.particleZ, node(placeRow)->position());
    if (item.scoring == Scoring::IsScoreToy) {
        isScoreToy();
    } else {
        isScore();
    }
    tap_Sound2();
}

void LevelScreen::litterOutcome(const DragItem& item) {
    node(item.row)->setOpacity(0);
    addParticle("Right_click.plist", 10, node(item.target)->position());
    isScore();
    recycleSound();
}

LevelScreen::AfterRub LevelScreen::rub() {
    const Brush& brush = definition_.brush;
    node(brush.row)->setPosition(touch_);
    eng::Node* contact = node(brush.contactMarker);
    contact->setPosition(touch_ + contactOffset(*this));
    for (int patchRow : brush.patches) {
        eng::Node* patch = node(patchRow);
        if (!patch->boundingBox().intersects(contact->boundingBox())) continue;
        if (patch->opacity() != 0) {
            patch->setOpacity(static_cast<std::uint8_t>(patch->opacity() - 5));
            continue;
        }
        addParticle(definition_.values.cleanParticle, 10, patch->position());
        patch->setOpacity(0);
        patch->setPosition(shell::kOffScreenPoint);
        isScore();
        switch (definition_.values.afterClean) {
            case AfterClean::EndMove: return AfterRub::EndMove;
            case AfterClean::RecycleThenEndMove: recycleSound(); return AfterRub::EndMove;
            case AfterClean::NextPatch: break;
        }
    }
    return AfterRub::Continue;
}

// --- touch-up -----------------------------------------------------------------

void LevelScreen::onTouchesEnded(std::span<const eng::Touch> touches) {
    storeTouchPoint(touches);
    eng::log("X==>%f,Y==%f", touch_.x, touch_.y);
    if (score_ == definition_.fullScore) {
        eng::log("you win");
        scheduleOnce("complete_paricals", [this] { complete_paricals(); }, 0);
    }
    for (const Step& step : definition_.order.up) {
        if (isSelected(step.row)) release(step.row);
    }
}

void LevelScreen::release(int row) {
    eng::Node* object = node(row);
    object->runAction(eng::moveTo(kGlideHomeSeconds, place(homeOf(definition_, row))));
    // A done item keeps its flag until another object is picked up.
    if (object->opacity() != 0) selected_[static_cast<std::size_t>(row)] = 0;
}

}  // namespace level
