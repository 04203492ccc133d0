/*
 * Sets how many trial positions the run may hold, and stops the run when the active labels
 * outnumber them. CalcMaxNumTrialPositions takes the number from the registry or from
 * BudgetFromMemory, which subtracts program, labels, vertices, features and rasters from the
 * available memory and divides the rest by the size of a position. It needs the placement table
 * and allocated rasters, so it runs after loading.
 */
#include "run/position_budget_sizing.h"

#include <cstdint>
#include <new>

#include "engine/eng.h"
#include "engine/labels/label_status.h"
#include "engine/run/memory_model.h"
#include "engine/run/position_budget.h"
#include "engine/store/label_store.h"
#include "model/features/feature_tables.h"
#include "pondra/memory_status.h"
#include "raster/features/feature_raster_state.h"
#include "support/log.h"
#include "support/memory_monitor.h"
#include "support/settings.h"

namespace pondra {
namespace {

// Derives from std::bad_alloc so that handlers for exhausted memory, such as the one in
// PlaceLabels, catch it too.
class TooManyLabels : public std::bad_alloc {
 public:
  const char* what() const noexcept override { return "bad allocation"; }
};

/// Says whether the machine will have to swap if the labels use up the budget.
void LogProbableMemoryUse(const FigureLog& log, double budget, int32_t nlab) {
  const double maxNumTrlPsnPerLab = budget / nlab;
  // The label count cancels out, so this is the whole budget in bytes, whatever the number of
  // labels.
  const double probableTrlPsnMemUse = nlab * c_maxTrlPsnSize * maxNumTrlPsnPerLab;
  const double availableMem = AvailablePhysicalMemory();
  const double virtualMemToUse = probableTrlPsnMemUse - availableMem;
  log("maxNumTrlPsnPerLab", maxNumTrlPsnPerLab);
  log("probableTrlPsnMemUse", probableTrlPsnMemUse);
  log("availableMem", availableMem);
  log("virtualMemToUse", virtualMemToUse);
  if (virtualMemToUse > 0.0) {
    LogLine(LogCategory::Warning, "Memory required for at least ", int64_t{nlab} * c_preferedMinNumTrlPsnPerLab,
            " trial positions (", probableTrlPsnMemUse / c_bytesPerKilobyte, "kb) exceeds available RAM (",
            availableMem / c_bytesPerKilobyte, "kb). Virtual memory (", virtualMemToUse / c_bytesPerKilobyte,
            "kb) will be used - which may reduce performance significantly.");
  }
}

double BudgetFromMemory(const Eng& eng) {
  const FtrTable& table = *eng.featureTables().m_placementFtrTable;
  const RasterGrid& raster = eng.featureRaster().m_featureRaster;
  const int32_t nlab = LabelCount(eng);
  const double memAvailable = AvailableMemory();
  // Widened before the multiplication: 50,000 columns by 50,000 rows make 2,500,000,000 cells,
  // more than 32 bits hold with a sign.
  const int64_t numPixels = int64_t{raster.Columns()} * raster.Rows();
  const int64_t memRasters = numPixels * c_memPerCell;
  const double memFeatures = table.size() * c_memPerFeature;
  const int64_t memCoords = table.numVertices() * c_memPerVertex;
  const double memLabels = nlab * c_memPerLabel;
  // Goes below zero when the fixed parts alone exceed the memory. The budget is then negative, and
  // CalcMaxNumTrialPositions throws for any number of active labels.
  const double memAvailForTrlPsns = memAvailable - (c_memProg + memLabels + memCoords + memFeatures + memRasters);
  const double budget = memAvailForTrlPsns / c_maxTrlPsnSize;
  if (!IsLogEnabled()) return budget;

  const FigureLog log{"CalcMaxNumTrialPositions"};
  log("c_memTot", c_memTot);
  log("memAvailable", memAvailable);
  log("c_memProg", c_memProg);
  log("numPixels", numPixels);
  log("memRasters", memRasters);
  log("memFeatures", memFeatures);
  log("memCoords", memCoords);
  log("nlab", nlab);
  log("memLabels", memLabels);
  log("c_maxTrlPsnSize", c_maxTrlPsnSize);
  log("memAvailForTrlPsns", memAvailForTrlPsns);
  log("m_numTrlPsnsMax", budget);
  LogProbableMemoryUse(log, budget, nlab);
  return budget;
}

}  // namespace

void CalcMaxNumTrialPositions(Eng& eng) {
  const uint32_t userSpecifiedMax = ReadRegDword(LogSettingsKey(), u"MaxNumTrialPositions");
  if (userSpecifiedMax != 0) FigureLog{"MaxNumTrlPsns"}("userSpecifiedMax", userSpecifiedMax);
  // A registry value other than 0 replaces the estimate entirely, so memory is not looked at, but
  // the check below still applies to it.
  const double budget = userSpecifiedMax != 0 ? userSpecifiedMax : BudgetFromMemory(eng);
  eng.positionBudget().m_numTrlPsnsMax = budget;

  const int32_t active = ActiveLabelCount(eng);
  // One position for each active label is enough: 1,000 labels pass with a budget of 1,000 and
  // fail with 999.5.
  if (active > budget) {
    LogLine(LogCategory::Error, "Too many labels (", active,
            ") for available memory (actual+virtual). Max number of trial positions (", budget, ")");
    throw TooManyLabels();
  }
}

}  // namespace pondra
