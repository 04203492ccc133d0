/*
 * Answers geometry, spacing and line break queries on a placed label with std::logic_error. The
 * message is the bare method name, without the class.
 */
#include "model/results/placed_label.h"

#include "pending/pending.h"

namespace pondra {

Point2D PlacedLabel::GetCentre() const { Pending("GetCentre"); }
PondraEngine::CharacterEdge PlacedLabel::GetCharacterLeftEdge(int) const { Pending("GetCharacterLeftEdge"); }
PondraEngine::CharacterEdge PlacedLabel::GetCharacterRightEdge(int) const { Pending("GetCharacterRightEdge"); }
PondraEngine::TextSize PlacedLabel::GetCharacterSize(int) const { Pending("GetCharacterSize"); }
PondraEngine::TextSize PlacedLabel::GetOrientedSize() const { Pending("GetOrientedSize"); }
// This query is not const, like the background and leader line queries, so it cannot be called
// through a const label.
Envelope PlacedLabel::GetBoundingBox() { Pending("GetBoundingBox"); }
std::array<Point2D, 5> PlacedLabel::GetBackgroundBox(double) { Pending("GetBackgroundBox"); }
Point2D PlacedLabel::GetBackgroundOrigin() { Pending("GetBackgroundOrigin"); }
double PlacedLabel::GetAverageWordGap() const { Pending("GetAverageWordGap"); }
double PlacedLabel::GetAverageLetterGap() const { Pending("GetAverageLetterGap"); }
// Throws rather than returning an empty vector, which a caller could take for a label with no
// leader.
std::vector<Point2D> PlacedLabel::GetLeaderLine() { Pending("GetLeaderLine"); }
int PlacedLabel::CountLineBreaks() const { Pending("CountLineBreaks"); }
std::vector<PondraEngine::LineBreak> PlacedLabel::GetLineBreaks() const { Pending("GetLineBreaks"); }
// The word order stays as it was, since the throw comes first.
void PlacedLabel::ReverseWordOrder() { Pending("ReverseWordOrder"); }
bool PlacedLabel::IsReadingDownward() const { Pending("IsReadingDownward"); }

}  // namespace pondra
