/*
 * Presents the run settings to the module as objects that can only be read, from the options to
 * their dictionaries and on to single entries, each reached by index. Every level copies its part
 * of the settings, so a dictionary or an entry remains usable after the object it came from is
 * released. A wrapper is made anew at each request, so asking twice for one index gives two
 * objects.
 */
#include "objects/run_options.h"

#include "objects/host_object.h"

namespace pondra::host {
namespace {

class Entry : public HostObject<HostDictionaryEntry> {
 public:
  explicit Entry(const DictionaryEntry& entry) : m_entry(entry) {}

  HRESULT GetKeyword(BSTR* out) override { return Give(out, m_entry.keyword); }
  HRESULT GetTranslation(BSTR* out) override { return Give(out, m_entry.translation); }
  HRESULT GetType(HostEntryType* out) override { return Give(out, m_entry.type); }

 private:
  DictionaryEntry m_entry;
};

class WordList : public HostObject<HostDictionary> {
 public:
  explicit WordList(const Dictionary& dictionary) : m_dictionary(dictionary) {}

  HRESULT GetName(BSTR* out) override { return Give(out, m_dictionary.name); }
  HRESULT GetEntryCount(int32_t* out) override { return Give(out, CountOf(m_dictionary.entries)); }
  HRESULT GetEntry(int32_t index, HostDictionaryEntry** out) override {
    // With two entries, 0 and 1 succeed; -1 and 2 give E_FAIL without touching `*out`.
    return HasIndex(m_dictionary.entries, index) ? Give(out, Make<Entry>(m_dictionary.entries[index])) : E_FAIL;
  }

 private:
  Dictionary m_dictionary;
};

class RunOptions : public HostObject<HostRunOptions, HostRunOptionsExtension, HostDictionaryCollection> {
 public:
  explicit RunOptions(const RunSettings& settings) : m_settings(settings) {}

  HRESULT GetQuality(HostQuality* out) override { return Give(out, m_settings.quality); }
  HRESULT MayCrossMapBorder(VARIANT_BOOL* out) override { return Give(out, m_settings.crossBorder); }
  HRESULT JoinsLines(VARIANT_BOOL* out) override { return Give(out, m_settings.joinLines); }
  HRESULT GetJunctionRule(HostJunctionRule* out) override { return Give(out, m_settings.junctions); }
  HRESULT LabelsLargestPieceOnly(VARIANT_BOOL* out) override { return Give(out, m_settings.largestPieceOnly); }
  HRESULT GetInvertedLabelTolerance(double* out) override { return Give(out, m_settings.uprightTolerance); }
  HRESULT KeepsDisplayRotation(VARIANT_BOOL* out) override { return Give(out, m_settings.keepRotation); }

  // The options object is its own collection, so this succeeds even for a run without
  // dictionaries, whose count is then 0.
  HRESULT GetDictionaries(HostDictionaryCollection** out) override { return Give(out, ComPtr(this)); }
  HRESULT GetDictionaryCount(int32_t* out) override { return Give(out, CountOf(m_settings.dictionaries)); }
  HRESULT GetDictionary(int32_t index, HostDictionary** out) override {
    // The new object copies the whole dictionary with all its entries. A caller that reads many
    // entries should keep it instead of asking for it again each time.
    return HasIndex(m_settings.dictionaries, index) ? Give(out, Make<WordList>(m_settings.dictionaries[index]))
                                                    : E_FAIL;
  }

 private:
  RunSettings m_settings;
};

}  // namespace

ComPtr<HostRunOptions> MakeRunOptions(const RunSettings& settings) { return Make<RunOptions>(settings); }

}  // namespace pondra::host
