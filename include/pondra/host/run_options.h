#pragma once

#include <cstdint>

#include "pondra/unknown.h"
#include "pondra/values.h"

// The application's settings for a whole run.

namespace pondra {

/// The module makes one, which serves until the application gives its own.
inline constexpr GUID c_clsidHostRunOptions = MakeGuid("F2EC0557-3139-4E9E-8BF1-08D83F739FAA");

enum class HostEntryType : int32_t {
  Always = 0,    ///< Replaces its one word before placing.
  AnyWord = 1,   ///< Abbreviates any word but the last, when needed.
  LastWord = 2,  ///< Abbreviates the last word, or in a Germanic dictionary the end of a word, when needed.
};

struct HostDictionaryEntry : IUnknown {
  static constexpr GUID c_iid = MakeGuid("CF444150-FFEF-451D-8689-1FBC3992A16F");

  virtual HRESULT GetKeyword(BSTR* keyword) = 0;

  /// Blanks separate alternatives; double quotes group words.
  virtual HRESULT GetTranslation(BSTR* translation) = 0;
  virtual HRESULT GetType(HostEntryType* type) = 0;
};

struct HostDictionary : IUnknown {
  static constexpr GUID c_iid = MakeGuid("250192B0-FC2B-4455-8D8C-40C6690EF6E7");

  virtual HRESULT GetName(BSTR* name) = 0;
  virtual HRESULT GetEntryCount(int32_t* count) = 0;
  virtual HRESULT GetEntry(int32_t index, HostDictionaryEntry** entry) = 0;
};

struct HostDictionaryCollection : IUnknown {
  static constexpr GUID c_iid = MakeGuid("99239690-0642-4B5C-AEDC-4C695F9B663E");

  virtual HRESULT GetDictionaryCount(int32_t* count) = 0;
  virtual HRESULT GetDictionary(int32_t index, HostDictionary** dictionary) = 0;
};

/// Any other value counts as fast.
enum class HostQuality : int32_t { Fast = 1, Best = 3 };

/// Whether lines are joined through a junction of three or more that are alike.
enum class HostJunctionRule : int32_t { FewestLabels = 0, Unambiguous = 1 };

struct HostRunOptions : IUnknown {
  static constexpr GUID c_iid = MakeGuid("B3846374-9737-4AD3-8D5F-9E454D056F66");

  virtual HRESULT GetQuality(HostQuality* quality) = 0;
  virtual HRESULT MayCrossMapBorder(VARIANT_BOOL* mayCross) = 0;

  /// May be null. They are read once, when the overposter is initialised.
  virtual HRESULT GetDictionaries(HostDictionaryCollection** dictionaries) = 0;

  /// Touching lines of one symbol, text and class are labelled as one.
  virtual HRESULT JoinsLines(VARIANT_BOOL* joins) = 0;
  virtual HRESULT GetJunctionRule(HostJunctionRule* rule) = 0;

  /// Of an area in several pieces, only the one with the longest outline is labelled.
  virtual HRESULT LabelsLargestPieceOnly(VARIANT_BOOL* largestOnly) = 0;
};

/// Also offered by the run options.
struct HostRunOptionsExtension : IUnknown {
  static constexpr GUID c_iid = MakeGuid("31AF6F57-38E0-4963-A9EC-B6215EA37AA7");

  /// A text is turned over when its direction lies between 90 and 270 degrees plus this.
  virtual HRESULT GetInvertedLabelTolerance(double* degrees) = 0;

  /// Labels turn with a rotated display.
  virtual HRESULT KeepsDisplayRotation(VARIANT_BOOL* keeps) = 0;
};

}  // namespace pondra
