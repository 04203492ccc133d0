/*
 * Keeps the engine's objects alive and applies to them the operations that concern them all:
 * mapping, mirroring and clearing. The owner list pairs a vector of handles with a map from
 * address to position, and each change must update both.
 */
#include "engine/engine_objects.h"

#include "engine/eng.h"
#include "engine/engine_options.h"
#include "engine/run/run_results.h"
#include "engine/run/run_store.h"
#include "geometry/map_transform.h"
#include "model/features/feature_tables.h"
#include "model/style/label_class.h"
#include "model/style/placement_properties.h"
#include "model/style/stacking_properties.h"

namespace pondra {

// An object may be added only once: for a known address emplace keeps the old position, and the
// two containers would no longer match.
void OwnerList::Add(CountedPtr<Object> object) {
  m_entries.push_back(std::move(object));
  try {
    m_positions.emplace(m_entries.back().get(), m_entries.size() - 1);
  } catch (...) {
    m_entries.pop_back();
    throw;
  }
}

CountedPtr<Object> OwnerList::Share(const Object* object) const {
  const auto found = m_positions.find(object);
  return found == m_positions.end() ? nullptr : m_entries[found->second];
}

CountedPtr<Object> OwnerList::Detach(const Object* object) {
  CountedPtr<Object> detached = Share(object);
  if (!detached) return nullptr;
  // The last entry fills the gap. Detaching A from A, B, C leaves C, B, with C now at position 0.
  // The erase comes last because the object may itself be the last entry, and its position is
  // still looked up before that.
  const size_t position = m_positions.at(object);
  m_entries[position] = m_entries.back();
  m_positions.at(m_entries.back().get()) = position;
  m_entries.pop_back();
  m_positions.erase(object);
  return detached;
}

void OwnerList::Clear() {
  m_positions.clear();
  m_entries.clear();
}

void KeepEngineObject(Eng& eng, CountedPtr<Object> object) { eng.objects().m_objects.Add(std::move(object)); }

CountedPtr<Object> DetachEngineObject(Eng& eng, const Object* object) { return eng.objects().m_objects.Detach(object); }

void TransformEngine(Eng& eng, const MapTransform& transform) {
  // The loop runs over the vector itself, so no Transform may add or detach an engine object.
  for (const CountedPtr<Object>& object : eng.objects().m_objects) object->Transform(transform);
  const Point2D lowerLeft = transform.MapPoint(LowerLeft(eng.options().m_mapBounds));
  const Point2D upperRight = transform.MapPoint(UpperRight(eng.options().m_mapBounds));
  eng.SetMapBounds(lowerLeft.x, lowerLeft.y, upperRight.x, upperRight.y);
}

void MirrorEngineObjects(Eng& eng) {
  // The feature table must exist here; it is used without a test.
  eng.featureTables().m_ftrTable->MirrorFeatures();

  // Classes may share their properties, and properties their stacking: a second mirroring would undo the first.
  EngineObjects& objects = eng.objects();
  // Testing also marks the object, so ask once per object. Null counts as already done.
  const auto isFirstTime = [&](const Object* object) {
    return object && objects.m_mirroredStyles.insert(object).second;
  };
  for (const LabelClass* const labelClass : objects.m_allLabelClasses) {
    LabelPlacementProperties* const properties = labelClass->properties();
    if (!isFirstTime(properties)) continue;
    if (isFirstTime(properties->stackingProperties)) properties->stackingProperties->MirrorJustification();
    properties->MirrorPlacement();
  }
}

void ClearEngineObjects(Eng& eng) {
  ClearResultLists(eng);
  eng.results().m_placedLabelOut.reset();
  eng.results().m_unplacedLabelOut.reset();
  ResetRunStore(eng);
  eng.featureTables().m_ftrTable.reset();

  EngineObjects& objects = eng.objects();
  objects.m_labelClasses.clear();
  objects.m_allLabelClasses.clear();
  // The set holds bare addresses. A new object may get the address of a destroyed one and would
  // then be taken for already mirrored.
  objects.m_mirroredStyles.clear();
  objects.m_objects.Clear();
}

}  // namespace pondra
