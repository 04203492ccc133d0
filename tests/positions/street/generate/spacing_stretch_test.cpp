#include "positions/street/generate/spacing_stretch.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace pondra {
namespace {

struct SearchRun {
  double result = 0.0;
  std::vector<double> trials;  ///< After the start.
};

/// Runs the search from `start` with a layout that `works` judges, as the stretch does: the start is judged as it is.
SearchRun Search(double start, double tolerance, const std::function<bool(double)>& works) {
  SpacingSearch search(start, tolerance);
  SearchRun run;
  double trial = start;
  bool failed = !works(trial);
  while (const std::optional<double> next = search.Next(trial, failed)) {
    trial = *next;
    run.trials.push_back(trial);
    failed = !works(trial);
    if (run.trials.size() > 1000) break;
  }
  run.result = search.Result();
  return run;
}

TEST(SpacingSearch, KeepsTheWidestSpacingThatWorksWithinTheTolerance) {
  const auto upTo = [](double limit) { return [limit](double spacing) { return spacing <= limit; }; };
  struct Case {
    double start;
    double tolerance;
    double limit;
  };
  for (const Case& test : {Case{2.0, 0.5, 7.3}, Case{0.0, 1.0, 40.0}, Case{-4.0, 0.75, -1.0}, Case{5.0, 0.5, 5.2}}) {
    SCOPED_TRACE(testing::Message() << "from " << test.start << " up to " << test.limit);
    const SearchRun run = Search(test.start, test.tolerance, upTo(test.limit));
    EXPECT_LE(run.result, test.limit);
    EXPECT_GT(run.result, test.limit - test.tolerance);
  }

  // From 2 by 0.5: 2.5, 3.5, 5.5 work and 9.5 fails; then the halving.
  EXPECT_EQ(Search(2.0, 0.5, upTo(7.3)).trials, (std::vector{2.5, 3.5, 5.5, 9.5, 7.5, 6.5, 7.0, 7.25, 7.375}));
}

TEST(SpacingSearch, KeepsTheStartWhenItFailsAlready) {
  const SearchRun run = Search(12.0, 0.5, [](double) { return false; });
  EXPECT_TRUE(run.trials.empty());
  EXPECT_EQ(run.result, 12.0);
}

TEST(SpacingSearch, EndsWhenTheTrialsStopChangingTheStoredSpacing) {
  // A layout that fails once and then works, however close the trials come to the failure.
  bool failedOnce = false;
  const SearchRun run = Search(1.0, 0.5, [&](double spacing) {
    if (spacing < 4.0 || failedOnce) return true;
    failedOnce = true;
    return false;
  });
  EXPECT_LT(run.trials.size(), 100u);
  EXPECT_LT(run.result, 4.5);  // 1, 1.5, 2.5 and 4.5, which failed.
  EXPECT_GT(run.result, 4.49);

  // Nor does a tolerance of 0 go on for ever.
  EXPECT_LT(Search(1.0, 0.0, [](double) { return true; }).trials.size(), 100u);
}

}  // namespace
}  // namespace pondra
