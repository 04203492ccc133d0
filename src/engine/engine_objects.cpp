#include "engine/engine_objects.h"

#include "engine/eng.h"

namespace pondra {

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

}  // namespace pondra
