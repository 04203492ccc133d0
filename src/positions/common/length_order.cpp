/*
 * Sorts the candidate labels by the length of their feature's line and writes them back to the
 * same places of the order. `SortByFeatureLength` measures the candidates and collects their
 * places, then runs the exchanges pair by pair in a plain run, or else asks `ExchangeSortOrder`
 * for the same result. That one sorts stably and has `OrderTies` turn each run of equal lengths,
 * with an `IndexSet` telling how many shorter ones lay between them. A length is read right after
 * its sub-path is extracted, since the next label uses the same working path.
 */
#include "positions/common/length_order.h"

#include <algorithm>
#include <deque>
#include <numeric>
#include <utility>

#include "engine/labels/label_order.h"
#include "engine/paths/working_path_state.h"
#include "engine/paths/working_paths.h"
#include "engine/run/run_state.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "layout/path/base_path.h"
#include "text/line_label_predicates.h"

namespace pondra {
namespace {

/// The length of a label that is not to be sorted.
constexpr double c_noLength = -1.0;

/// A growing set of indices that tells in logarithmic time how many of them lie below a given one.
class IndexSet {
 public:
  // Node 0 stays unused: `node & -node` would be 0 there, and the loops would not move on.
  explicit IndexSet(size_t capacity) : m_partialCounts(capacity + 1) {}

  void Insert(size_t index) {
    for (size_t node = index + 1; node < m_partialCounts.size(); node += node & -node) ++m_partialCounts[node];
  }

  // Sums disjoint blocks: for 6 it adds node 6, which holds indices 4 and 5, and node 4, which
  // holds 0 to 3.
  size_t CountBelow(size_t index) const {
    size_t count = 0;
    for (size_t node = index; node > 0; node -= node & -node) count += m_partialCounts[node];
    return count;
  }

 private:
  std::vector<size_t> m_partialCounts;
};

/// Reorders the ascending indices of equal lengths as the exchanges do: each shorter length that is fetched from behind
/// some of them sends the first of those to their end.
void OrderTies(std::span<int32_t> ties, const IndexSet& shorter, size_t numLengths) {
  std::deque<int32_t> queue;
  for (size_t tie = 0; tie < ties.size(); ++tie) {
    queue.push_back(ties[tie]);
    const size_t next = tie + 1 < ties.size() ? ties[tie + 1] : numLengths;
    // Each turn stands for one shorter length between this tie and the next. Full rounds change
    // nothing, hence the remainder. For lengths 5, 5, 3 the second tie has one shorter length
    // behind it, so 0, 1 turns into 1, 0 and the whole order is 2, 1, 0.
    for (size_t turns = (shorter.CountBelow(next) - shorter.CountBelow(ties[tie])) % queue.size(); turns > 0; --turns) {
      queue.push_back(queue.front());
      queue.pop_front();
    }
  }
  std::ranges::copy(queue, ties.begin());
}

/// The exchanges themselves, one pair at a time: what `ExchangeSortOrder` gives at once.
void ExchangeSortPlainly(std::vector<int32_t>& labels, std::vector<double>& lengths) {
  for (size_t first = 0; first + 1 < lengths.size(); ++first) {
    for (size_t other = first + 1; other < lengths.size(); ++other) {
      if (!(lengths[other] < lengths[first])) continue;
      std::swap(labels[first], labels[other]);
      std::swap(lengths[first], lengths[other]);
    }
  }
}

template <typename Test>
void SortByFeatureLength(Eng& eng, Test isCandidate) {
  std::vector<double> lengthOfLabel(LabelCount(eng) + 1, c_noLength);
  std::vector<int> places;
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (!IsLabelActive(eng, ilab) || !isCandidate(ilab)) continue;
    ExtractFeatureSubPath(eng, ilab, SubPathForm::ForReading);
    lengthOfLabel[ilab] = PolylineLength(WorkingPath(eng, c_basePathSlot));
    places.push_back(ilab);
  }

  LabelOrder& order = eng.labelOrder();
  // Places beyond the end of the order get their own number as label, so that every place read
  // below has an entry.
  for (int place = static_cast<int>(order.labels.size()) + 1; place <= LabelCount(eng); ++place) {
    order.labels.Set(place, place);
  }
  std::vector<int32_t> labels;
  std::vector<double> lengths;
  for (const int place : places) {
    labels.push_back(order.LabelAt(place));
    lengths.push_back(lengthOfLabel[labels.back()]);
  }
  if (IsPlainRun(eng)) {
    ExchangeSortPlainly(labels, lengths);
    for (size_t index = 0; index < places.size(); ++index) order.labels[places[index]] = labels[index];
    return;
  }
  // These are indices into `labels` and `lengths`, not label numbers.
  const std::vector<int32_t> sorted = ExchangeSortOrder(lengths);
  for (size_t index = 0; index < places.size(); ++index) order.labels[places[index]] = labels[sorted[index]];
}

}  // namespace

void SortLabelsByFeatureLength(Eng& eng) {
  SortByFeatureLength(eng, [&eng](int ilab) { return IsLineLabelSplitCase(eng, ilab); });
}

void SortStreetLabelsByFeatureLength(Eng& eng) {
  SortByFeatureLength(eng, [&eng](int ilab) { return IsLaidAlongStreet(eng, ilab); });
}

std::vector<int32_t> ExchangeSortOrder(std::span<const double> lengths) {
  std::vector<int32_t> order(lengths.size());
  std::iota(order.begin(), order.end(), 0);
  const auto lengthOf = [lengths](int32_t index) { return lengths[index]; };
  // Stability leaves equal lengths in ascending index order, which `OrderTies` relies on.
  std::ranges::stable_sort(order, {}, lengthOf);

  IndexSet shorter(lengths.size());
  for (auto first = order.begin(); first != order.end();) {
    const auto last = std::ranges::upper_bound(first + 1, order.end(), lengthOf(*first), {}, lengthOf);
    if (last - first > 1) OrderTies({first, last}, shorter, lengths.size());
    // Done only after the ties are ordered, so that the set then holds just the strictly shorter
    // lengths.
    for (; first != last; ++first) shorter.Insert(*first);
  }
  return order;
}

}  // namespace pondra
