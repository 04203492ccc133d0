/*
 * Checks which records a dictionary library keeps, and how a dictionary files texts by list number
 * and key.
 */
#include "model/style/dictionary.h"

#include <gtest/gtest.h>

namespace pondra {
namespace {

TEST(DicRecLib, KeepsEveryRecordThatChangesItsKeyword) {
  DicRecLib library;
  library.AddRecord(u"Street", u"Str", DictionaryRecordType::Tran);
  // Replacing a word by itself changes nothing, so this record is dropped, while a second text for
  // "Street" is kept beside the first.
  library.AddRecord(u"Way", u"Way", DictionaryRecordType::Tran);
  library.AddRecord(u"Street", u"St", DictionaryRecordType::Key);

  const std::vector<DictionaryRecord> expected{{u"Street", u"Str", DictionaryRecordType::Tran},
                                               {u"Street", u"St", DictionaryRecordType::Key}};
  EXPECT_EQ(library.records(), expected);
}

TEST(Dictionary, ReplacesTheTextsOfAKeyAndIgnoresListsThatItDoesNotHave) {
  Dictionary dictionary;
  dictionary.AddEntry(0, u"K", {u"a", u"b"});
  dictionary.AddEntry(0, u"K", {u"c"});
  // An empty set of texts still makes an entry. Lists 3 and -1 do not exist, and their texts
  // vanish without an error.
  dictionary.AddEntry(2, u"K", {});
  dictionary.AddEntry(3, u"K", {u"d"});
  dictionary.AddEntry(-1, u"K", {u"e"});

  Dictionary::Lists expected;
  expected[0][u"K"] = {u"c"};
  expected[2][u"K"] = {};
  EXPECT_EQ(dictionary.lists(), expected);
}

}  // namespace
}  // namespace pondra
