#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "scene/label_settings.h"

namespace pondra::host {

/// The words that a key may have, each with its meaning.
template <typename Meaning>
using Choices = std::initializer_list<std::pair<std::string_view, Meaning>>;

/// A value of a JSON document that knows where it stands. Whatever is wrong with it throws a `std::runtime_error`
/// that names that place.
class Node {
 public:
  Node(const nlohmann::json& value, std::string place) : m_value(&value), m_place(std::move(place)) {}

  [[noreturn]] void Fail(const std::string& problem) const;

  bool IsFlag() const;
  bool IsNumber() const;
  bool IsNull() const;

  // The value as a...
  void To(bool& flag) const;
  void To(double& number) const;
  void To(int32_t& number) const;
  void To(std::string& text) const;
  void To(std::u16string& text) const;
  void To(Distance& distance) const;

  template <typename Value>
  void To(std::optional<Value>& value) const {
    To(value.emplace());
  }

  template <typename Value, size_t count>
  void To(std::array<Value, count>& values) const {
    const std::vector<Node> items = Items();
    if (items.size() != count) Fail("expected a list of " + std::to_string(count));
    for (size_t i = 0; i < count; ++i) items[i].To(values[i]);
  }

  template <typename Value>
  Value As() const {
    Value value{};
    To(value);
    return value;
  }

  double AsPositive() const;
  double AsLength() const;  ///< Not negative.
  Rgb AsColor() const;

  template <typename Meaning>
  Meaning AsOneOf(Choices<Meaning> choices) const {
    const auto given = As<std::string>();
    std::string known;
    for (const auto& [word, meaning] : choices) {
      if (word == given) return meaning;
      known += (known.empty() ? "" : ", ") + std::string(word);
    }
    Fail("unknown value \"" + given + "\"; expected one of " + known);
  }

  /// The items of a list, and the keys of an object.
  std::vector<Node> Items() const;
  std::vector<std::string> Keys() const;

  /// A member of an object. Asking for it makes its key a known one.
  std::optional<Node> Find(std::string_view key);
  Node Require(std::string_view key);

  /// These leave `value` alone when the key is absent.
  template <typename Value>
  void Read(std::string_view key, Value& value) {
    if (const auto member = Find(key)) member->To(value);
  }
  template <typename Meaning>
  void Read(std::string_view key, Meaning& value, Choices<Meaning> choices) {
    if (const auto member = Find(key)) value = member->AsOneOf(choices);
  }
  void ReadLength(std::string_view key, double& length);
  void ReadColor(std::string_view key, Rgb& color);

  /// Fails for a key that nobody has asked for.
  void RejectUnknownKeys() const;

 private:
  void Expect(bool found, const char* wanted) const;

  const nlohmann::json* m_value;
  std::string m_place;
  std::vector<std::string> m_knownKeys;
};

}  // namespace pondra::host
