#pragma once

#include <memory>

namespace pondra {

/// A part of a record that only some records need, so it costs one pointer until it is first written. An absent part
/// reads as its defaults, and a copy of the record gets a part of its own. A part can also be present before it is
/// written: it then reads as its defaults too, and takes its storage only with the first write, so that the many
/// records that never write it, and their copies, allocate nothing for it.
template <typename Record>
class SubRecord {
 public:
  SubRecord() = default;
  SubRecord(const SubRecord& other)
      : m_record(other.m_record ? std::make_unique<Record>(*other.m_record) : nullptr),
        m_unwritten(other.m_unwritten) {}
  SubRecord(SubRecord&& other) noexcept : m_record(std::move(other.m_record)), m_unwritten(other.m_unwritten) {
    other.m_unwritten = false;
  }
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
    m_unwritten = other.m_unwritten;
    return *this;
  }
  SubRecord& operator=(SubRecord&& other) noexcept {
    m_record = std::move(other.m_record);
    m_unwritten = other.m_unwritten;
    other.m_unwritten = false;
    return *this;
  }
  ~SubRecord() = default;

  bool Exists() const { return m_record != nullptr || m_unwritten; }

  /// For reading. Creates nothing.
  const Record& operator*() const { return m_record ? *m_record : c_defaults; }
  const Record* operator->() const { return &**this; }

  /// Makes the part present with its defaults, without storage yet. Keeps a part that is present already.
  void Create() {
    if (!m_record) m_unwritten = true;
  }

  /// For writing. Creates the part, with its defaults, when it is absent or not yet written.
  Record& Edit() {
    if (!m_record) m_record = std::make_unique<Record>();
    m_unwritten = false;
    return *m_record;
  }

  void Remove() {
    m_record.reset();
    m_unwritten = false;
  }

 private:
  static inline const Record c_defaults{};

  std::unique_ptr<Record> m_record;
  bool m_unwritten = false;  ///< Present without storage; never set while `m_record` holds the part.
};

}  // namespace pondra
