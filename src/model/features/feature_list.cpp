/*
 * Collects features in their order of addition and merges duplicates as they arrive. The sorted
 * index beside the list serves only the duplicate test and rests on `FeatureLess`, so an indexed
 * feature must keep its geometry while others are still being added. Removals and replacements
 * wait in a map until one pass applies them.
 */
#include "model/features/feature_list.h"

#include <algorithm>

#include "model/features/feature.h"
#include "model/features/feature_order.h"
#include "model/labels/raw_label.h"

namespace pondra {
namespace {

/// Whether `listed` can stand for `feature` too. If so, it takes its labels.
bool Absorb(Feature& listed, const Feature& feature) {
  const bool bothLabelled = !listed.labels().empty() && !feature.labels().empty();
  if (bothLabelled || !FeaturesEqual(listed, feature)) return false;
  for (RawLabel* label : feature.labels()) listed.AddLabel(label);
  return true;
}

}  // namespace

Envelope UniteExtents(const Envelope& a, const Envelope& b) {
  if (!EnvelopeIsValid(a)) return b;
  return EnvelopeIsValid(b) ? UnionEnvelope(a, b) : a;
}

bool FtrList::IndexOrder::operator()(const Feature* a, const Feature* b) const { return FeatureLess(*a, *b); }

bool FtrList::AddUniqueFeature(Feature& feature, DuplicateTest test) {
  if (isInputList()) feature.SetInput(true);
  if (test == DuplicateTest::Apply) {
    // Insertion goes right before `place`, so among equivalent features the newest is the one
    // found here. The search can also stop at a greater feature, hence the full comparison in
    // `Absorb`.
    const auto place = m_index.lower_bound(&feature);
    if (place != m_index.end() && Absorb(**place, feature)) return false;
    m_index.insert(place, &feature);
  }
  m_features.push_back(&feature);
  return true;
}

void FtrList::ApplyEdits() {
  // Extracting an edit uses it up, so even a ring of replacements ends. With A replaced by B and B
  // removed, the place of A becomes null and is erased below.
  for (Feature*& feature : m_features) {
    // A replacement may have been replaced or removed in its turn.
    while (const auto edit = m_edits.extract(feature)) feature = edit.mapped();
  }
  std::erase(m_features, nullptr);
  m_edits.clear();
}

void FtrList::Clear() { m_features = std::vector<Feature*>(); }

void FtrList::CopyFrom(const FtrList& source) {
  m_features = source.m_features;
  m_index = source.m_index;
  m_engine = source.m_engine;
  m_role = TableRole::Placement;
}

Envelope FtrList::GetExtent() const {
  Envelope extent = c_noExtent;
  for (const Feature* feature : m_features) extent = UniteExtents(extent, FeatureEnvelopeWithSymbols(*feature));
  return extent;
}

}  // namespace pondra
