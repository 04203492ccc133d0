/*
 * Turns one trial position into text for the log. WriteTrialPosition writes the position's own
 * fields first, then hands each sub-record that exists to its own writer, and ends with the
 * bounds. The writers append to the caller's stream and share no other state, so the order of the
 * calls is the order of the text. Each sub-record writer opens its own line, which is why an
 * absent sub-record leaves no gap.
 */
#include "engine/store/position_dump.h"

#include <ostream>
#include <string_view>

#include "engine/store/position_accessors.h"
#include "geometry/writers.h"

namespace pondra {
namespace {

// Begins with the line break because the line before it is left open, with a tab at its end.
constexpr std::string_view c_newSection = "\n-\t";

/// The unary plus makes a number of a byte or a flag.
template <typename Number>
void WriteField(std::ostream& out, std::string_view name, Number value) {
  // A byte that holds 65 prints as 65, where the stream's character overload would print A; a flag
  // prints as 0 or 1 even under boolalpha.
  out << name << '\t' << +value << '\t';
}

// At an equal match a plain function wins over the template, so a point comes here and not to the
// unary plus.
void WriteField(std::ostream& out, std::string_view name, Point2D point) {
  WritePoint(out << name << '\t', point) << '\t';
}

// Goes up from bit 0, so the text reads from left to right in the order of the separators:
// PartBit(0) | PartBit(2) begins with 101. The width is fixed at c_maxPartMaskBits digits,
// whatever the label has.
void WritePartMask(std::ostream& out, uint64_t mask) {
  out << "spl<";
  for (int bit = 0; bit < c_maxPartMaskBits; ++bit) out << (mask & PartBit(bit) ? '1' : '0');
  out << ">\t";
}

void WriteOwnFields(std::ostream& out, const TrialPosition& position) {
  WriteField(out, "cnt", position.cnt);
  // Width and height are recast as a point so that both go out under one name.
  WriteField(out, "rdcFactor", Point2D{position.rdcFactor.width, position.rdcFactor.height});
  WriteField(out, "rastScore", position.rastScore);
  WriteField(out, "expandedRastScore", position.expandedRastScore);
  WriteField(out, "geomScore", position.geomScore);
  WriteField(out, "geomRank", position.geomRank);
  WriteField(out, "psnId", position.psnId);
  WriteField(out, "zoneId", position.zoneId);
  WriteField(out, "radId", position.radId);
  WriteField(out, "splId", position.splId);
  // A position without breaks gets no mask at all, rather than a row of zeros.
  if (position.spl != 0) WritePartMask(out, position.spl);
  WriteField(out, "justId", position.justId);
  WriteField(out, "offId", position.offId);
  WriteField(out, "crvId", position.crvId);
  WriteField(out, "shiftOvlChrsRqd", position.shiftOvlChrsRqd);
  if (position.ftrAnchor.Exists()) WriteField(out, "ftrAnchor", *position.ftrAnchor);
}

// Each pair is written by hand with a tab before its comma, so splitting the line at tabs cuts a
// pair in two: 1 and 2 come out as "dis:<1" and ",2>".
void WriteFitCurve(std::ostream& out, const TrialPositionFitCurve& fit) {
  out << c_newSection;
  out << "dis:<" << fit.dis.x << "\t," << fit.dis.y << ">\t";
  out << "rad:<" << fit.rad.x << "\t," << fit.rad.y << ">\t";
  WriteField(out, "offCrvGeomScore", fit.offCrvGeomScore);
}

void WriteCurve(std::ostream& out, const TrialPositionCurve& curve) {
  out << c_newSection;
  WriteField(out, "RotAngle", curve.RotAngle);
  WriteField(out, "CrvDisX", curve.CrvDisX);
  WriteField(out, "CrvDisY", curve.CrvDisY);
  WriteField(out, "CrvRadX", curve.CrvRadX);
  WriteField(out, "CrvRadY", curve.CrvRadY);
  WriteField(out, "CrvCoefficient1", curve.CrvCoefficient1);
  WriteField(out, "CrvCoefficient2", curve.CrvCoefficient2);
  WriteField(out, "CrvCoefficient3", curve.CrvCoefficient3);
  WriteField(out, "CrvCoefficient4", curve.CrvCoefficient4);
  WriteField(out, "CrvCoefficient5", curve.CrvCoefficient5);
  WriteField(out, "CrvLenNorm", curve.CrvLenNorm);
  WriteField(out, "ScoreParameter", curve.ScoreParameter);
  WriteField(out, "ARastScore", curve.ARastScore);
  WriteField(out, "IsCrvStored", curve.IsCrvStored);
}

// The word number counts from 1 and goes to Get as it stands, not turned into an index from 0.
void WriteWord(std::ostream& out, const TrialPositionTextLayout& layout, int word) {
  out << c_newSection;
  WriteField(out, "word", word);
  WriteField(out, "dist1", layout.dist1.Get(word));
  WriteField(out, "dist2", layout.dist2.Get(word));
  WriteField(out, "dist3", layout.dist3.Get(word));
  WriteField(out, "dist4", layout.dist4.Get(word));
}

void WriteTextLayout(std::ostream& out, const TrialPositionTextLayout& layout) {
  out << c_newSection;
  WriteField(out, "off", layout.off);
  WriteField(out, "spc", layout.spc);
  WriteField(out, "dev", layout.dev);
  WriteField(out, "numWords", layout.numWords);
  WriteField(out, "abbId", layout.abbId);
  WriteField(out, "hypId", layout.hypId);
  WriteField(out, "sSSplId", layout.sSSplId);
  WriteField(out, "ReduceLeading", layout.ReduceLeading);
  WriteField(out, "minorRpt", layout.minorRpt);
  WriteField(out, "majorRpt", layout.majorRpt);
  WriteField(out, "rptl", layout.rptl);
  WriteField(out, "freeStart", layout.freeStart);
  WriteField(out, "freeFinish", layout.freeFinish);
  WriteField(out, "juncStart", layout.juncStart);
  WriteField(out, "juncFinish", layout.juncFinish);
  WriteField(out, "ovrId", layout.ovrId);
  WriteField(out, "crvIdStart", layout.crvIdStart);
  WriteField(out, "crvIdFinish", layout.crvIdFinish);
  // With numWords 2 this writes lines for words 1 and 2; with 0 it writes none.
  for (int word = 1; word <= layout.numWords; ++word) WriteWord(out, layout, word);
}

}  // namespace

// The Exists tests guard the dereferences, so a new optional sub-record needs one as well.
void WriteTrialPosition(std::ostream& out, const TrialPosition& position) {
  WriteOwnFields(out, position);
  if (position.fitCurve.Exists()) WriteFitCurve(out, *position.fitCurve);
  if (position.curve.Exists()) WriteCurve(out, *position.curve);
  if (position.layout.Exists()) WriteTextLayout(out, *position.layout);
  // The leading line break closes whichever line came last, and the trailing one keeps the next
  // position off this line.
  WriteEnvelope(out << "\nBounds()\t", position.bounds.ToEnvelope()) << "\t\n";
}

}  // namespace pondra
