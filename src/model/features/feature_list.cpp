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
    const auto place = m_index.lower_bound(&feature);
    if (place != m_index.end() && Absorb(**place, feature)) return false;
    m_index.insert(place, &feature);
  }
  m_features.push_back(&feature);
  return true;
}

int FtrList::IndexOf(const Feature* feature) const {
  const auto found = std::ranges::find(m_features, feature);
  return found == m_features.end() ? -1 : static_cast<int>(found - m_features.begin());
}

void FtrList::RemoveFeature(const Feature* feature) {
  if (const int position = IndexOf(feature); position >= 0) RemoveAt(position);
}

void FtrList::ReplaceFeature(const Feature* oldFeature, Feature* newFeature) {
  if (const int position = IndexOf(oldFeature); position >= 0) m_features[position] = newFeature;
}

void FtrList::RemoveAt(int position) { m_features.erase(m_features.begin() + position); }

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
