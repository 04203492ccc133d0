#pragma once

#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

#include "geometry/envelope.h"

namespace pondra {

class Eng;
class Feature;

/// What a feature table, and each of its lists, is for.
enum class TableRole : int8_t {
  Placement,  ///< It holds the features of a run.
  Input,      ///< It receives the host's features.
};

enum class DuplicateTest : int8_t { Apply, Skip };

/// The extent of no features.
inline constexpr Envelope c_noExtent{0.0, 0.0, -1.0, -1.0};

/// The union of two extents, of which an invalid one holds nothing.
Envelope UniteExtents(const Envelope& a, const Envelope& b);

/// Features of one type in the order of their addition. The engine owns them.
class FtrList {
 public:
  FtrList(Eng& eng, TableRole role) : m_engine(&eng), m_role(role) {}
  virtual ~FtrList() = default;

  Eng& engine() const { return *m_engine; }
  bool isInputList() const { return m_role == TableRole::Input; }

  auto begin() const { return m_features.begin(); }
  auto end() const { return m_features.end(); }
  bool empty() const { return m_features.empty(); }
  int size() const { return static_cast<int>(m_features.size()); }
  Feature* operator[](int position) const { return m_features[position]; }

  /// Appends `feature` and returns true, unless it duplicates the newest feature of the same geometry and at most one
  /// of the two is labelled: then the one in the list ends up with the labels.
  bool AddUniqueFeature(Feature& feature, DuplicateTest test);

  // These are for after the last addition: the duplicate test does not see what they do. They are only noted, and
  // `ApplyEdits` carries them all out in one pass. An absent feature is ignored.
  void RemoveFeature(const Feature* feature) { m_edits[feature] = nullptr; }
  void ReplaceFeature(const Feature* oldFeature, Feature* newFeature) { m_edits[oldFeature] = newFeature; }
  void ApplyEdits();

  void Clear();

  /// Becomes a copy of `source` for a placement table.
  void CopyFrom(const FtrList& source);

  /// The room that the features need with their symbols and labels; `c_noExtent` for an empty list.
  Envelope GetExtent() const;

 protected:
  std::vector<Feature*> m_features;

 private:
  struct IndexOrder {
    bool operator()(const Feature* a, const Feature* b) const;
  };

  Eng* m_engine;
  TableRole m_role;
  std::multiset<Feature*, IndexOrder> m_index;           ///< The features that passed the duplicate test.
  std::unordered_map<const Feature*, Feature*> m_edits;  ///< What is to take a feature's place; null for nothing.
};

}  // namespace pondra
