#include "engine/eng.h"

#include "engine/engine_objects.h"
#include "engine/engine_options.h"
#include "engine/run/run_results.h"
#include "engine/run/run_store.h"
#include "model/features/area/area_feature_impl.h"
#include "model/features/feature_tables.h"
#include "model/features/line_feature.h"
#include "model/features/point_feature.h"
#include "model/results/overlap_statistics.h"
#include "model/style/dictionary.h"

// The engine's life, its input and its results. Its factories and its options have files of their own; the members
// that load the abbreviation dictionaries stand in text/abbreviation/dictionaries.cpp, and those that run the
// stages and hand out the rasters in run/pipeline.cpp, above what they call.

namespace pondra {
namespace {

FtrTable& InputTable(Eng& eng) {
  if (!eng.featureTables().m_ftrTable) eng.BeginFeatures();
  return *eng.featureTables().m_ftrTable;
}

}  // namespace

std::unique_ptr<PondraEngine::LabelEngine> NewEng() { return std::make_unique<Eng>(); }

Eng::Eng() { ResetOptions(*this); }

// Labels give their trial positions back to the budget as they die, so they go before the records.
Eng::~Eng() { ClearEngineObjects(*this); }

void Eng::Reset() {
  ClearEngineObjects(*this);
  ResetOptions(*this);
}

void Eng::Transform(const MapTransform& transform) { TransformEngine(*this, transform); }

void Eng::BeginFeatures() {
  ResetRunStore(*this);
  featureTables().m_ftrTable = std::make_unique<FtrTable>(*this);
  ClearResultLists(*this);
}

void Eng::AddPointFeature(PondraEngine::PointFeature* feature) {
  if (!feature) return;
  auto& point = dynamic_cast<PointFeature&>(*feature);
  if (point.geometry().count() == 1) InputTable(*this).AddPointFeature(point);
}

void Eng::AddLineFeature(PondraEngine::LineFeature* feature) {
  if (!feature) return;
  auto& line = dynamic_cast<LineFeature&>(*feature);
  if (line.geometry().count() >= 2) InputTable(*this).AddFeatureClipped(line);
}

void Eng::AddAreaFeature(PondraEngine::AreaFeature* feature, bool largestPieceOnly) {
  const auto* const area = dynamic_cast<AreaFeatureImpl*>(feature);
  if (!area) return;
  InputTable(*this).AddAreaFeatureClipped(*area, largestPieceOnly ? LabelledPieces::LargestOnly : LabelledPieces::All);
  DetachEngineObject(*this, area);
}

void Eng::SetNamedDictionary(std::u16string_view name, PondraEngine::Dictionary* dictionary) {
  auto* const own = dynamic_cast<Dictionary*>(dictionary);
  auto shared = std::static_pointer_cast<Dictionary>(objects().m_objects.Share(own));
  // A dictionary that has outlived a reset is held by its names alone.
  for (const auto& [otherName, held] : objects().m_dictionaries) {
    if (held.get() == own) shared = held;
  }
  objects().m_dictionaries[std::u16string(name)] = std::move(shared);
}

PondraEngine::Dictionary* Eng::GetNamedDictionary(std::u16string_view name) {
  const auto found = objects().m_dictionaries.find(name);
  return found == objects().m_dictionaries.end() ? nullptr : found->second.get();
}

int32_t Eng::GetPlacedLabelCount() { return results().m_placedLabels.count(); }

int32_t Eng::GetUnplacedLabelCount() { return results().m_unplacedLabels.count(); }

void Eng::ResetResultCursors() {
  results().m_placedLabels.ResetCursor();
  results().m_unplacedLabels.ResetCursor();
}

PondraEngine::PlacedLabel* Eng::NextPlacedLabel() {
  results().m_placedLabelOut = results().m_placedLabels.NextCopy();
  return results().m_placedLabelOut.get();
}

PondraEngine::PlacedLabel* Eng::NextUnplacedLabel() {
  results().m_unplacedLabelOut = results().m_unplacedLabels.NextCopy();
  return results().m_unplacedLabelOut.get();
}

double Eng::GetLabelOverlapRatio() { return CountOverlappingLabels(results().m_placedLabels); }

double Eng::GetCharacterOverlapRatio() { return CountOverlappingCharacters(results().m_placedLabels); }

}  // namespace pondra
