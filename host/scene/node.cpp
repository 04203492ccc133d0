/*
 * Checks JSON values and converts them, throwing as soon as one has the wrong form. `Find` and
 * `Items` hand out child nodes whose place extends the parent's, which gives messages such as
 * "label.ranks[2]: expected a whole number of 32 bits". A node only points at its value, so the
 * parsed document must outlive it. `Find` also notes each key, and `RejectUnknownKeys` compares
 * the object with that list, so it belongs after the last lookup.
 */
#include "scene/node.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "pondra/utf.h"

namespace pondra::host {

void Node::Fail(const std::string& problem) const {
  throw std::runtime_error(m_place.empty() ? problem : m_place + ": " + problem);
}

void Node::Expect(bool found, const char* wanted) const {
  if (!found) Fail(std::string("expected ") + wanted);
}

bool Node::IsFlag() const { return m_value->is_boolean(); }
bool Node::IsNumber() const { return m_value->is_number(); }
bool Node::IsNull() const { return m_value->is_null(); }

void Node::To(bool& flag) const {
  Expect(IsFlag(), "true or false");
  flag = m_value->get<bool>();
}

void Node::To(double& number) const {
  Expect(IsNumber(), "a number");
  number = m_value->get<double>();
}

void Node::To(int32_t& number) const {
  using Limits = std::numeric_limits<int32_t>;
  // The type is tested first, so that a text is reported as no whole number and not by
  // `As<double>` as no number. A double holds all 32-bit integers exactly: 2147483647 passes and
  // 2147483648 fails.
  Expect(m_value->is_number_integer() && As<double>() >= Limits::min() && As<double>() <= Limits::max(),
         "a whole number of 32 bits");
  number = m_value->get<int32_t>();
}

void Node::To(std::string& text) const {
  Expect(m_value->is_string(), "a text");
  text = m_value->get<std::string>();
}

void Node::To(std::u16string& text) const { text = ToUtf16(As<std::string>()); }

void Node::To(Distance& distance) const {
  if (IsNumber()) return To(distance.value);

  Expect(m_value->is_array() && m_value->size() == 2, "a number of points, or a number and its unit");
  using enum HostDistanceUnit;
  const std::vector<Node> items = Items();
  items[0].To(distance.value);
  distance.unit = items[1].AsOneOf<HostDistanceUnit>(
      {{"pt", Points}, {"mm", Millimetres}, {"in", Inches}, {"map", MapUnits}, {"%", Percent}});
}

double Node::AsPositive() const {
  Expect(As<double>() > 0.0, "a number above 0");
  return As<double>();
}

double Node::AsLength() const {
  Expect(As<double>() >= 0.0, "a number that is not negative");
  return As<double>();
}

Rgb Node::AsColor() const {
  const auto text = As<std::string>();
  const char* const end = text.data() + text.size();
  uint32_t digits = 0;
  // Comparing `ptr` with `end` rejects digits that are only partly hexadecimal: for "#12345g" the
  // parse stops before the g.
  Expect(text.size() == 7 && text[0] == '#' && std::from_chars(text.data() + 1, end, digits, 16).ptr == end,
         "a colour such as \"#3d6b2f\"");
  // Swaps the outer bytes, because the text puts red first and `Rgb` keeps it lowest: "#3d6b2f"
  // becomes 0x2f6b3d.
  return static_cast<Rgb>(digits >> 16 | (digits & 0xFF00) | (digits & 0xFF) << 16);
}

std::vector<Node> Node::Items() const {
  Expect(m_value->is_array(), "a list");
  std::vector<Node> items;
  for (const nlohmann::json& item : *m_value) {
    // The size before the addition is the index of the new item, so places count from 0.
    items.emplace_back(item, m_place + '[' + std::to_string(items.size()) + ']');
  }
  return items;
}

std::vector<std::string> Node::Keys() const {
  Expect(m_value->is_object(), "an object");
  std::vector<std::string> keys;
  for (const auto& member : m_value->items()) keys.push_back(member.key());
  return keys;
}

std::optional<Node> Node::Find(std::string_view key) {
  Expect(m_value->is_object(), "an object");
  // Noted before the search, so an absent key becomes known too. The reference holds only until
  // the next key is added, which does not happen before the return.
  const std::string& name = m_knownKeys.emplace_back(key);
  const auto member = m_value->find(name);
  if (member == m_value->end()) return std::nullopt;
  return Node(*member, m_place.empty() ? name : m_place + '.' + name);
}

Node Node::Require(std::string_view key) {
  std::optional<Node> member = Find(key);
  if (!member) Fail("the key \"" + std::string(key) + "\" is missing");
  return *std::move(member);
}

void Node::ReadLength(std::string_view key, double& length) {
  if (const auto member = Find(key)) length = member->AsLength();
}

void Node::ReadColor(std::string_view key, Rgb& color) {
  if (const auto member = Find(key)) color = member->AsColor();
}

void Node::RejectUnknownKeys() const {
  // Looks at the keys of this object only; a nested object needs a call on its own node.
  for (const std::string& key : Keys()) {
    if (std::ranges::count(m_knownKeys, key) == 0) Fail("unknown key \"" + key + '"');
  }
}

}  // namespace pondra::host
