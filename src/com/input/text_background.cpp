/*
 * Describes the box behind a text symbol in map units, for the engine to place labels with. The
 * background is asked which interfaces it supports, and the first match decides the type: a
 * marker, then the simple callout, then the line callout or the balloon. The first two return
 * early, so the margins are read only for the remaining kinds.
 */
#include "com/input/text_background.h"

#include "com/host_calls.h"
#include "com/input/feature_symbols.h"

namespace pondra {
namespace {

using PondraEngine::BoxDescription;
using PondraEngine::BoxType;

BoxDescription DescribeMarker(IHostTransformation* transformation, HostDisplay* display,
                              const ComPtr<HostMarkerSymbol>& marker) {
  if (!marker) return {};
  // The marker is measured as drawn at the map's origin, since only its height and width are used.
  // Without a marker the description keeps its defaults.
  const auto origin = Query<HostGeometry>(CreateHostPoint({}));
  const OutlineSize size =
      MeasureOutline(display, transformation, Query<HostSymbolDrawing>(marker).Get(), origin.Get(), {});
  return {.type = BoxType::Marker, .minHeight = size.height, .minWidth = size.width};
}

}  // namespace

BoxDescription GetTextSymbolBackground(IHostTransformation* transformation, HostDisplay* display,
                                       HostTextSymbol* symbol) {
  const auto background = AskObject(Query<HostFormattedTextSymbol>(symbol), &HostFormattedTextSymbol::GetBackground);
  if (const auto marker = Query<HostMarkerBackground>(background)) {
    return DescribeMarker(transformation, display, AskObject(marker, &HostMarkerBackground::GetMarker));
  }

  // Gives 0 when the background lacks the interface, so that the calls below need no checks of
  // their own.
  const auto length = [&](const auto& host, auto getter) {
    return host ? PointsToMap(transformation, Ask(host, getter)) : 0.0;
  };
  BoxDescription box;
  box.leaderTolerance = length(Query<HostBackgroundLeader>(background), &HostBackgroundLeader::GetLeaderThreshold);

  if (const auto leader = Query<HostBackgroundKind16>(background)) {
    box.type = BoxType::SimpleCallout;
    box.calloutSize = LineWidthOf(transformation, AskObject(leader, &HostBackgroundKind16::GetLeaderSymbol));
    box.attachNearest = IsTrue(leader, &HostBackgroundKind16::StartsAtNearestPoint);
    // Returns before the margins are read, so this kind keeps the default ones.
    return box;
  }

  const auto margins = Query<HostBackgroundMargins>(background);
  box.leftMargin = length(margins, &HostBackgroundMargins::GetLeftMargin);
  box.rightMargin = length(margins, &HostBackgroundMargins::GetRightMargin);
  box.topMargin = length(margins, &HostBackgroundMargins::GetTopMargin);
  box.bottomMargin = length(margins, &HostBackgroundMargins::GetBottomMargin);

  if (const auto callout = Query<HostBackgroundKind17>(background)) {
    box.type = BoxType::LineCallout;
    box.borderWidth = OutlineWidthOf(transformation, AskObject(callout, &HostBackgroundKind17::GetBoxSymbol));
    box.sideAllowance = length(callout, &HostBackgroundKind17::GetSideGap);
    box.calloutSize = LineWidthOf(transformation, AskObject(callout, &HostBackgroundKind17::GetLeaderSymbol));
    // The number is taken over unchanged, so the host's leader styles and the engine's must have
    // the same values.
    box.leaderStyle = static_cast<PondraEngine::LeaderStyle>(Ask(callout, &HostBackgroundKind17::GetLeaderStyle));
  } else if (const auto balloon = Query<HostBackgroundKind18>(background)) {
    box.type = BoxType::Balloon;
    box.borderWidth = OutlineWidthOf(transformation, AskObject(balloon, &HostBackgroundKind18::GetBoxSymbol));
  }
  // A background of neither kind keeps the default type, but still has its margins and leader
  // tolerance.
  return box;
}

}  // namespace pondra
