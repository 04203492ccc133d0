#pragma once

#include <memory>

namespace pondra {

/// A part of a record that only some records need, so it costs one pointer until it is first written. An absent part
/// reads as its defaults, and a copy of the record gets a part of its own.
template <typename Record>
class SubRecord {
 public:
  SubRecord() = default;
  SubRecord(const SubRecord& other) : m_record(other.m_record ? std::make_unique<Record>(*other.m_record) : nullptr) {}
  SubRecord(SubRecord&&) noexcept = default;
  /// Keeps its own part, when both have one, so that copying a record over another allocates nothing.
  SubRecord& operator=(const SubRecord& other) {
    if (this == &other) return *this;
    if (!other.m_record) {
      m_record.reset();
    } else if (m_record) {
      *m_record = *other.m_record;
    } else {
      m_record = std::make_unique<Record>(*other.m_record);
    }
    return *this;
  }
  SubRecord& operator=(SubRecord&&) noexcept = default;
  ~SubRecord() = default;

  bool Exists() const { return m_record != nullptr; }

  /// For reading. Creates nothing.
  const Record& operator*() const { return m_record ? *m_record : c_defaults; }
  const Record* operator->() const { return &**this; }

  /// For writing. Creates the part, with its defaults, when it is absent.
  Record& Edit() {
    if (!m_record) m_record = std::make_unique<Record>();
    return *m_record;
  }

  void Remove() { m_record.reset(); }

 private:
  static inline const Record c_defaults{};

  std::unique_ptr<Record> m_record;
};

}  // namespace pondra
