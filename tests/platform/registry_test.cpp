/*
 * Checks a registry that is kept as a text file, with a section for each key and a line for each
 * value. The tests write the file by hand or through keys, and then read it back through keys or
 * as plain text.
 */
#include "pondra/registry.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <thread>

#include "pondra/utf.h"
#include "support/scratch_registry.h"

namespace pondra {
namespace {

using namespace testing;

using namespace std::string_literals;
namespace fs = std::filesystem;

class Registry : public Test {
 protected:
  void WriteFile(std::string_view text) const { std::ofstream(m_scratch.file()) << text; }

  const ScratchRegistry m_scratch;
  // This only names a key and does not create it; setting a value under a missing key fails with
  // NotFound.
  const RegistryKey m_key{RegistryRoot::CurrentUser, u"Maps"};
};

TEST_F(Registry, ReadsAHandWrittenFileWithoutRegardToCase) {
  // The last line of a repeated name wins. 4294967296 is one more than 32 bits hold, so it counts
  // as no value. "@" names the unnamed value, and its text keeps the equals sign inside the
  // quotes. The header without a closing bracket still ends the section before it, so "Stray" does
  // not fall to Maps.
  WriteFile(
      "\xEF\xBB\xBF[hkey_current_user\\MAPS\\]\r\n"
      "  größe=0x10 \r\n"
      "; Hidden = 1\n"
      "Twice = 1\nTwice = -2\n"
      "Huge = 4294967296\n"
      "@ = \"a = b\"\n"
      "[HKEY_CURRENT_USER\\Damaged\n"
      "Stray = 1");
  EXPECT_EQ(m_key.Number(u"GRÖßE"), 16u);
  EXPECT_EQ(m_key.Text(u""), u"a = b");
  EXPECT_EQ(GetRegInt(u"Maps", u"Twice", 7, RegistryRoot::CurrentUser), -2);
  EXPECT_EQ(GetRegInt(u"Maps", u"Twice", 7, RegistryRoot::LocalMachine), 7);
  for (const auto* name : {u"Hidden", u"; Hidden", u"Huge", u"Stray"}) EXPECT_FALSE(m_key.Value(name)) << ToUtf8(name);
}

TEST_F(Registry, AWriteLeavesOtherLinesAsTheyWere) {
  WriteFile("; mine\n[HKEY_CURRENT_USER\\Maps]\nA=1\nB = \"open\n\n[HKEY_CURRENT_USER\\Other]\nA=1\n");
  m_key.SetValue(u"A", 2u);
  m_key.SetValue(u"C", u"new");
  // "A" changes in its place and "C" goes in right after it, ahead of the line with the open
  // quote, which stays as it was. The "A" of the other section is untouched.
  EXPECT_EQ(FileText(m_scratch.file()),
            "; mine\n[HKEY_CURRENT_USER\\Maps]\nA = 2\nC = \"new\"\nB = \"open\n\n[HKEY_CURRENT_USER\\Other]\nA=1\n");
}

TEST_F(Registry, NoNameOrTextCanBreakOutOfItsLine) {
  m_key.Create();
  // The suffix keeps the full length of the last string, past its null character. Each string
  // serves as name and as text, and "@" as a name must not be confused with the unnamed value.
  for (const auto& odd :
       {u""s, u"@"s, u" a=b "s, u";"s, u"\\n\\"s, u"\"\r\n[HKEY_CURRENT_USER\\Forged]\n"s, u"é\0x"s}) {
    ASSERT_EQ(m_key.SetValue(odd, odd), RegistryStatus::Success);
    EXPECT_EQ(m_key.Text(odd), odd);
  }
  EXPECT_EQ(m_key.SubKey(u"a]\n[HKEY_CURRENT_USER\\Forged").Create(), RegistryStatus::InvalidName);
  EXPECT_THAT(RegistryKey(RegistryRoot::CurrentUser, u"").SubKeyNames(), ElementsAre(u"Maps"));
}

TEST_F(Registry, ListsAndDeletesWholeTrees) {
  // Creating a child also creates its parents. The two spellings of Road are one key, listed as
  // first written, while "Roads" only shares its beginning and must outlive the deletion.
  for (const auto* path : {u"Road\\Major", u"ROAD\\Minor", u"Roads"}) m_key.SubKey(path).Create();
  const RegistryKey road = m_key.SubKey(u"road");
  ASSERT_EQ(road.SetValue(u"Width", 3u), RegistryStatus::Success);
  EXPECT_THAT(m_key.SubKeyNames(), ElementsAre(u"Road", u"Roads"));

  EXPECT_EQ(road.DeleteTree(), RegistryStatus::Success);
  EXPECT_THAT(m_key.SubKeyNames(), ElementsAre(u"Roads"));
  EXPECT_FALSE(road.Value(u"Width"));
  EXPECT_EQ(road.DeleteTree(), RegistryStatus::NotFound);
}

TEST_F(Registry, LeavesAReadOnlyFileAlone) {
  m_scratch.Set(u"Maps", u"A", 1u);
  // The value has to be written before the file is locked.
  fs::permissions(m_scratch.file(), fs::perms::owner_read);
  EXPECT_EQ(m_key.SetValue(u"A", 2u), RegistryStatus::AccessDenied);
  EXPECT_EQ(m_key.Number(u"A"), 1u);
}

TEST_F(Registry, CreatesItsDirectoryOnlyForAKeyAndWritesThroughALink) {
  const fs::path real = m_scratch.directory() / "nested" / "real.ini";
  // The key was made before this change and still follows it, so the path is looked up when a key
  // is used.
  setenv("PONDRA_REGISTRY", real.c_str(), 1);
  EXPECT_EQ(m_key.SetValue(u"A", 1u), RegistryStatus::NotFound);
  EXPECT_TRUE(is_empty(m_scratch.directory()));
  ASSERT_EQ(m_key.Create(), RegistryStatus::Success);

  create_symlink(real, m_scratch.file());
  setenv("PONDRA_REGISTRY", m_scratch.file().c_str(), 1);
  m_key.SetValue(u"A", 1u);
  // Read from the target, since a write that replaced the link by a file would leave the target
  // without the value.
  EXPECT_THAT(FileText(real), HasSubstr("A = 1"));
}

TEST_F(Registry, SimultaneousWritersLoseNothing) {
  constexpr int c_writerCount = 8;
  {
    // The threads join when this vector goes out of scope, so the count below sees the work of all
    // eight. A writer that overwrote another's change would leave fewer keys.
    std::vector<std::jthread> writers;
    for (int writer = 0; writer < c_writerCount; ++writer) {
      writers.emplace_back([&, writer] { m_key.SubKey(ToUtf16(std::to_string(writer))).Create(); });
    }
  }
  EXPECT_THAT(m_key.SubKeyNames(), SizeIs(c_writerCount));
}

}  // namespace
}  // namespace pondra
