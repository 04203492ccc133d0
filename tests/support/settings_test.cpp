/*
 * Checks how settings are read and written, each test in a scratch registry of its own: unusable
 * values read as defaults, and writing does not create a key.
 */
#include "support/settings.h"

#include <gmock/gmock.h>

#include "support/scratch_registry.h"

namespace pondra {
namespace {

using namespace testing;

TEST(Settings, ReadAsDefaultsWhenMissingMistypedOrTooLong) {
  const ScratchRegistry registry;
  const auto key = LogSettingsKey();
  registry.Set(key, u"number", 5u);
  // 999 characters are the longest text that is read back; with 1000 the result is empty, not cut
  // short.
  registry.Set(key, u"fits", std::u16string(999, u'x'));
  registry.Set(key, u"long", std::u16string(1000, u'x'));
  EXPECT_EQ(ReadRegDword(key, u"number"), 5u);
  EXPECT_EQ(ReadRegDword(key, u"fits"), 0u);
  EXPECT_EQ(ReadRegDword(DebugSettingsKey(), u"number"), 0u);
  EXPECT_EQ(ReadRegString(u"fits", key).size(), 999u);
  for (const auto* name : {u"long", u"number", u"missing"}) EXPECT_EQ(ReadRegString(name, key), u"");
}

TEST(Settings, AreWrittenOnlyToKeysThatExist) {
  const ScratchRegistry registry;
  EXPECT_EQ(WriteRegString(u"PlaceLabelsCompleted", u"1", LogSettingsKey()), RegistryStatus::NotFound);
  // The refused write must not leave a registry file behind either.
  EXPECT_TRUE(is_empty(registry.directory()));

  // Storing another value creates the key, after which the same write succeeds.
  registry.Set(LogSettingsKey(), u"Enable", 0u);
  EXPECT_EQ(WriteRegString(u"PlaceLabelsCompleted", u"1", LogSettingsKey()), RegistryStatus::Success);
  EXPECT_EQ(ReadRegString(u"PlaceLabelsCompleted", LogSettingsKey()), u"1");
}

}  // namespace
}  // namespace pondra
