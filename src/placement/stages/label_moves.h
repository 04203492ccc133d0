#pragma once

#include <cstdint>

#include "engine/labels/priority_buckets.h"

// The moving passes, of the optimisation and of the overlap filter alike. A pass takes three families of labels in
// turn, each by importance. A label is taken out of the label raster, and its feature out of the feature raster; it
// gets the best position under the rasters as they are then, and both go back.
//
// The weights must be classified, the families counted, and the priority buckets built with `OrderPlaces`. Each routine
// overwrites the pass marks, unless the map has no label of its family.

namespace pondra {

class Eng;

enum class PassPurpose : int8_t {
  /// The first choice of positions. In pass 1 the labels are not in the label raster yet.
  Optimum,
  /// Getting out of conflicts, for which worse ranks are tried too. A pair is moved at each of its labels, and labels
  /// with leaders get several rounds.
  Reposition,
};

/// Which labels a pass moves, by what lies under their chosen position.
enum class MoveCondition : int8_t { OverlapsLabel = 1, OverlapsAnything = 2, Always = 3 };

struct MovePass {
  PassPurpose purpose = PassPurpose::Optimum;
  LabelGroup group = LabelGroup::Foreground;
  MoveCondition condition = MoveCondition::Always;
  int number = 1;                ///< What the selectors are told.
  int slot = 0;                  ///< Where the changes are tracked.
  bool nearChangesOnly = false;  ///< Takes only labels near the changes of this slot and the one before it.
};

/// Sets `m_numSplitCaseLineLabels` and `m_numOtherLabels`. Inactive labels count too.
void CountLabelFamilies(Eng& eng);

/// The labels that are laid along a street, in the `LabelOrder`. Of those on the street and those beside it, the more
/// numerous go first.
void MoveStreetLabels(Eng& eng, const MovePass& pass);

/// The address ranges, in the `LabelOrder`.
void MoveSplitLineLabels(Eng& eng, const MovePass& pass);

/// All other labels that have a choice, by number and each with its partner. Those with leaders are taken from the
/// middle of the map outwards.
void MoveOtherLabels(Eng& eng, const MovePass& pass);

}  // namespace pondra
