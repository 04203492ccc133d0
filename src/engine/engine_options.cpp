/*
 * Takes the host's settings into the engine's records and writes many of them to the log. Most
 * setters only store a value, but the tolerance is also turned into a cosine and a sine, and the
 * quality level into a preset in another record. A reset therefore calls those setters again after
 * it has copied the defaults.
 */
#include "engine/engine_options.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/eng.h"
#include "engine/run/callbacks.h"
#include "engine/run/quality_settings.h"
#include "geometry/angle.h"
#include "geometry/writers.h"
#include "support/log.h"
#include "support/settings.h"

namespace pondra {
namespace {

const char* OnOrOff(bool on) { return on ? "ON" : "OFF"; }

// Name and value stand between tabs, so a log line splits into columns.
void LogNamedValue(std::string_view name, const auto& value) {
  LogLine(LogCategory::Debug, name, "\tval\t", value, "\t");
}

}  // namespace

void ResetOptions(Eng& eng) {
  constexpr PlacementOptions defaults;
  // Assigns only the PlacementOptions part; whatever EngineOptions adds to it keeps its value.
  static_cast<PlacementOptions&>(eng.options()) = defaults;
  eng.SetConnection(defaults.m_connection);
  eng.SetLabellingMode(defaults.m_labellingMode);
  eng.SetInvertedLabelTolerance(defaults.m_invLabTolerance);
  // Not a repeat of the assignment above: only the setter applies the preset, and it may replace
  // the default by a forced level.
  eng.SetQuality(defaults.m_quality);
  // With the Append setting on, the log carries on in the open file.
  if (IsLogEnabled() && !ReadRegBool(LogSettingsKey(), u"Append")) ReopenLogFile();
}

void Eng::SetProgressMonitor(std::unique_ptr<PondraEngine::ProgressMonitor> monitor) {
  callbacks().m_progressMonitor = std::move(monitor);
}

void Eng::SetGraticuleCalculator(std::unique_ptr<PondraEngine::GraticuleCalculator> calculator) {
  callbacks().m_graticuleCalculator = std::move(calculator);
}

void Eng::SetDebugDrawDisplay(std::unique_ptr<PondraEngine::DebugDrawDisplay> display) {
  callbacks().m_debugDisplay = std::move(display);
}

void Eng::SetMapBounds(double xmin, double ymin, double xmax, double ymax) {
  options().m_mapBounds = {xmin, ymin, xmax, ymax};
  // The bounds are already stored, so leaving here skips only the log.
  if (!SelectLogCategory(LogCategory::Statistic)) return;
  EngineLog& log = LogStream() << "g_mapBounds\t";
  WriteEnvelope(log.stream(), options().m_mapBounds);
  log << "\t";
}

void Eng::SetLimitExtentToData(bool limit) { options().m_limitExtentToData = limit; }

void Eng::SetMapScale(double scale) { options().m_mapScale = scale; }

void Eng::SetMirrored(bool mirrored) { options().m_mirrored = mirrored; }

void Eng::SetUserValue(int32_t value) { options().m_userValue = value; }

void Eng::SetKeepRasters(bool keep) { options().m_keepRasters = keep; }

void Eng::SetMinRasterSize(int32_t cells) { options().m_minRasterSize = cells; }

void Eng::SetUserFlag(bool flag) { options().m_userFlag = flag; }

bool Eng::GetUserFlag() { return options().m_userFlag; }

void Eng::SetConnection(bool connect) {
  options().m_connection = connect;
  LogLine(LogCategory::Statistic, "Connection=", OnOrOff(connect));
}

void Eng::SetLabellingMode(int32_t mode) {
  options().m_labellingMode = mode;
  // The mode is stored unchecked, and the log calls every value but the one constant Unambiguous.
  LogLine(LogCategory::Statistic, "Labelling=", mode == c_minimiseLabelling ? "Minimise" : "Unambiguous");
}

void Eng::SetInvertedLabelTolerance(double degrees) {
  // Areas are turned half a turn at a time until they read within the tolerance, so it must stay small.
  if (!std::isfinite(degrees)) degrees = 0.0;
  // With a full turn of 360 degrees, 725 becomes 5 and -725 becomes -5, while 360 itself stays.
  if (std::abs(degrees) > c_fullTurnDegrees) degrees = std::fmod(degrees, c_fullTurnDegrees);

  // Worked out once here, so later tests can compare direction vectors without trigonometry: 5
  // degrees gives about 0.9962 and 0.0872.
  const double radians = degrees * std::numbers::pi / 180.0;
  options().m_invLabTolerance = degrees;
  options().m_invLabTolCos = std::cos(radians);
  options().m_invLabTolSin = std::sin(radians);
  LogLine(LogCategory::Statistic, "Inverted Label Tolerance=", degrees);
}

void Eng::SetOverlapBorder(int32_t weight) {
  // The weight is kept whole, though the log shows only whether it is zero.
  options().m_overlapBorder = weight;
  LogLine(LogCategory::Statistic, "Overlap Border=", OnOrOff(weight != 0));
}

void Eng::SetQuality(int32_t level) {
  const auto forcedLevel = static_cast<int32_t>(ReadRegDword(LogSettingsKey(), u"override.quality"));
  // Zero means that nothing is forced: with 3 in the settings a request for 2 gives 3, with 0 it
  // gives 2.
  options().m_quality = forcedLevel != 0 ? forcedLevel : level;
  LogLine(LogCategory::Statistic, "Quality=", options().m_quality, forcedLevel != 0 ? " (Override)" : "");
  // Takes the stored level, not the argument, so that a forced level also decides the preset.
  ApplyQualityPreset(options().m_quality, quality());
}

void Eng::SetLabelBufferCoeff(double coefficient) {
  options().m_labelBufferCoeff = coefficient;
  LogLine(LogCategory::Statistic, "Label Buffer Coeff=", coefficient);
}

// Passes words, so that the log reads true or false.
void Eng::LogNamedBool(std::string_view name, bool value) { LogNamedValue(name, value ? "true" : "false"); }

void Eng::LogNamedDouble(std::string_view name, double value) { LogNamedValue(name, value); }

void Eng::LogNamedInt(std::string_view name, int32_t value) { LogNamedValue(name, value); }

}  // namespace pondra
