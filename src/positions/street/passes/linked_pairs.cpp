/*
 * Ties two labels together by adding one shared number to both, taken from a counter that is
 * advanced before each use.
 */
#include "positions/street/passes/linked_pairs.h"

#include <cstdint>

#include "engine/labels/label_pairs.h"
#include "engine/records/connection_state.h"
#include "engine/store/label_store.h"

namespace pondra {
namespace {

constexpr int c_firstSide = 1;

void AddLinkToBoth(Eng& eng, int ilab, int jlab, int32_t number) {
  AddLabelLinkNumber(eng, ilab, number);
  AddLabelLinkNumber(eng, jlab, number);
}

}  // namespace

void LinkLabelPair(Eng& eng, int ilab, int jlab) {
  AddLinkToBoth(eng, ilab, jlab, ++eng.connectionState().linkCounter);
}

void LinkLabelPairByKind(Eng& eng, int ilab, int jlab, int side) {
  const int32_t link = ++eng.connectionState().linkCounter;
  const int32_t wraps = side == c_firstSide ? 1 : 2;
  // With 10 labels and link 3, side 1 gives -13 and side 2 gives -23; the sides cannot collide
  // while `link` is at most the label count.
  AddLinkToBoth(eng, ilab, jlab, -(wraps * LabelCount(eng) + link));
}

}  // namespace pondra
