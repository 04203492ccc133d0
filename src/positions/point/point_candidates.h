#pragma once

#include <vector>

#include "engine/records/generation_state.h"
#include "engine/store/position_accessors.h"
#include "positions/point/point_site.h"
#include "positions/point/side_placement.h"

namespace pondra {

/// One way of breaking a label's text into lines.
struct SplitForm {
  TextLines lines = TextLines::One;
  int splitId = 0;  ///< Of a label in part mode.
};

/// The steps that the point generators share in making the candidates of one label. A generator starts each with
/// `Append`, sets its `cnt`, and goes on with `Orient` and `KeepIfClear`.
class PointCandidates {
 public:
  /// The label's work record must be loaded.
  PointCandidates(Eng& eng, int ilab);

  const PointSite& site() const { return m_site; }

  /// The forms in which the text is tried at each place, a split one before the one on a single line.
  const std::vector<SplitForm>& forms() const { return m_forms; }

  /// Appends a position and loads its work record. Of `ids`, the zone, radius, offset, number and justification count.
  PointCandidate Append(SplitForm form, PositionIds ids);

  /// The same for position `number` around the symbol, which lies in `zone`.
  PointCandidate AppendNumbered(SplitForm form, int zone, int number);

  /// The position that was appended last.
  TrialPosition& last() const { return m_label.Position(m_label.PositionCount()); }

  /// Gives it an angle, the right way up if the class asks for that, and takes `cnt` + `nudge` as its reference point.
  void Orient(double angle, Point2D nudge = {});

  /// Notes in it how far it stands off: the anchor of its leader, and the step of a stepped regeneration.
  void RecordOffset();

  /// Gives it the current size and, unless it covers another point and is dropped, its `geomScore`.
  bool KeepIfClear(int32_t geomScore);

  void Drop() { m_label.PopTrialPosition(); }

 private:
  Eng& m_eng;
  int m_ilab;
  RawLabel& m_label;
  PointSite m_site;
  RegenerationMode m_mode;
  double m_offset;
  std::vector<SplitForm> m_forms;
  bool m_canShrink;
};

/// Gives a new position its ids, as one of split text or of one line. Text on one line counts as justified left.
void SetPointPositionIds(Eng& eng, const PointCandidate& candidate, const PointSite& site, PositionIds ids);

}  // namespace pondra
