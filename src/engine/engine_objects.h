#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/object.h"
#include "support/counted_ptr.h"
#include "support/timer.h"

namespace pondra {

class Dictionary;
class Eng;
class LabelClass;

/// The list that keeps the engine's objects alive. Adding, finding and taking out cost the same however long it is.
class OwnerList {
 public:
  void Add(CountedPtr<Object> object);

  /// A further handle of an object of the list; empty when it is not there.
  CountedPtr<Object> Share(const Object* object) const;

  /// Takes an object out, and puts the last one in its place; empty when it is not there.
  CountedPtr<Object> Detach(const Object* object);
  void Clear();

  size_t size() const { return m_entries.size(); }
  auto begin() const { return m_entries.begin(); }
  auto end() const { return m_entries.end(); }

 private:
  std::vector<CountedPtr<Object>> m_entries;
  std::unordered_map<const Object*, size_t> m_positions;
};

/// What the engine owns for its host.
struct EngineObjects {
  OwnerList m_objects;                            ///< All that a factory or a run has made, label classes too.
  std::map<int32_t, LabelClass*> m_labelClasses;  ///< The class last made under each key.
  std::vector<LabelClass*> m_allLabelClasses;     ///< Also those whose key a later class has taken.
  std::set<const Object*> m_mirroredStyles;       ///< The placement and stacking properties that a run has mirrored.
  std::map<std::u16string, CountedPtr<Dictionary>, std::less<>> m_dictionaries;
  Timer m_lifeTimer;  ///< Since the engine was made: at a run, the time that the host took to hand over its map.
  int32_t m_numPropertiesMade = 0;  ///< The creation number of the newest placement properties.
};

/// The part of AddEngineObject that is the same for every type.
void KeepEngineObject(Eng& eng, CountedPtr<Object> object);

/// Hands a new object to the engine, which keeps it until Reset, and returns it. Null gives null.
template <typename T>
T* AddEngineObject(Eng& eng, OwnedPtr<T> object) {
  T* const added = object.get();
  if (added) KeepEngineObject(eng, std::move(object));
  return added;
}

/// Takes an object out of the engine's keeping. The handle is empty when the engine does not have it.
CountedPtr<Object> DetachEngineObject(Eng& eng, const Object* object);

/// Maps every object of the engine and the map bounds.
void TransformEngine(Eng& eng, const MapTransform& transform);

/// Mirrors the features of the input table and the label classes, each once in its life.
void MirrorEngineObjects(Eng& eng);

/// Destroys the results, the feature tables, the label classes and all other objects, and empties the store.
void ClearEngineObjects(Eng& eng);

}  // namespace pondra
