#pragma once
// The short names a level's layout and task tables are written with, so that a row reads
// like the table it comes from.

#include "level/level_data.hpp"

namespace level::table_names {

using level::Brush;
using level::kOffScreen;
using level::kWindowCentre;
using level::LayoutRow;
using level::Look;
using level::Start;
using level::DragItem;
using level::Op;
using level::Outcome;
using level::Place;
using level::ParticleAt;
using level::Scoring;
using level::Step;
using level::TapItem;

inline constexpr auto kShown = Start::Shown;
inline constexpr auto kHidden = Start::Hidden;
inline constexpr auto kPutAway = Outcome::PutAway;
inline constexpr auto kLitter = Outcome::Litter;
inline constexpr auto kAtCopy = ParticleAt::Copy;
inline constexpr auto kAtTarget = ParticleAt::Target;
inline constexpr auto kToy = Scoring::IsScoreToy;
inline constexpr auto kScore = Scoring::IsScore;

}  // namespace level::table_names
