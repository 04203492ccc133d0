#include "objects/label_class.h"

#include <span>

#include "objects/host_object.h"
#include "objects/text_symbol.h"

namespace pondra::host {
namespace {

// Valid indexes run from 0 to the size less one. With eight ranks, 7 gives the last one, while -1
// and 8 give E_FAIL and leave `*out` as it was.
HRESULT GiveItem(int32_t* out, std::span<const int32_t> list, int32_t index) {
  return HasIndex(list, index) ? Give(out, list[index]) : E_FAIL;
}

/// The object for a group of settings; null when the class has no such group.
template <typename Class, typename Settings>
ComPtr<Class> MakeIfSet(const std::optional<Settings>& settings) {
  // Each call makes a new object with its own copy of the group, so the caller may keep it after
  // the properties object is gone.
  return settings ? Make<Class>(*settings) : nullptr;
}

// Lets the value and unit methods succeed while the option is off. Both then read the same default
// Distance, and only the method that returns the flag tells whether the number counts.
Distance OrZero(const std::optional<Distance>& distance) { return distance.value_or(Distance{}); }

class ZonePriorities : public HostObject<HostZonePriorities> {
 public:
  explicit ZonePriorities(const std::array<int32_t, 8>& ranks) : m_ranks(ranks) {}

  HRESULT GetRank(int32_t direction, int32_t* out) override { return GiveItem(out, m_ranks, direction); }

 private:
  std::array<int32_t, 8> m_ranks;
};

class PointRotation : public HostObject<HostPointRotation, HostPointRotationSource> {
 public:
  explicit PointRotation(const RotationSettings& settings) : m_settings(settings) {}

  // The object is made only for a label class that has rotation settings, so its existence already
  // means that rotation is on. Without them the caller gets no object to ask.
  HRESULT IsOn(VARIANT_BOOL* out) override { return Give(out, true); }
  HRESULT GetSense(HostAngleSense* out) override { return Give(out, m_settings.sense); }
  HRESULT AllowsUpsideDown(VARIANT_BOOL* out) override { return Give(out, m_settings.upsideDown); }
  HRESULT GetTextDirection(HostRotatedText* out) override { return Give(out, m_settings.direction); }
  HRESULT GetAddedAngle(int32_t* out) override { return Give(out, m_settings.addedAngle); }

 private:
  RotationSettings m_settings;
};

class LinePosition : public HostObject<HostLineRepetition> {
 public:
  explicit LinePosition(const LinePositionSettings& settings) : m_settings(settings) {}

  HRESULT GetPlace(HostLinePlace* out) override { return Give(out, m_settings.place); }
  HRESULT GetAnchor(HostLabelAnchor* out) override { return Give(out, m_settings.anchor); }
  // The number goes out without its unit, which GetUnit delivers. Both come from one Distance and
  // mean something only together.
  HRESULT GetDistance(double* out) override { return Give(out, m_settings.distance.value); }
  HRESULT GetTolerance(double* out) override { return Give(out, m_settings.tolerance); }
  HRESULT GetUnit(HostDistanceUnit* out) override { return Give(out, m_settings.distance.unit); }
  HRESULT UsesLineDirection(VARIANT_BOOL* out) override { return Give(out, m_settings.lineDirection); }

 private:
  LinePositionSettings m_settings;
};

class StackingRules : public HostObject<HostStackingRules> {
 public:
  explicit StackingRules(const StackSettings& settings) : m_settings(settings) {}

  HRESULT GetJustification(HostStackJustification* out) override { return Give(out, m_settings.justification); }
  HRESULT GetMaxLines(int32_t* out) override { return Give(out, m_settings.maxLines); }
  HRESULT GetMinLineLength(int32_t* out) override { return Give(out, m_settings.minCharacters); }
  HRESULT GetMaxLineLength(int32_t* out) override { return Give(out, m_settings.maxCharacters); }
  HRESULT GetSeparatorCount(int32_t* out) override { return Give(out, CountOf(m_settings.separators)); }

  HRESULT GetSeparator(int32_t index, BSTR* text, VARIANT_BOOL* visible, VARIANT_BOOL* forced,
                       VARIANT_BOOL* after) override {
    // The index is checked before anything is written, so a failed call leaves all four results
    // untouched. The text comes last and is newly allocated for the caller at each call.
    if (!HasIndex(m_settings.separators, index)) return E_FAIL;
    const Separator& separator = m_settings.separators[index];
    Give(visible, separator.visible);
    Give(forced, separator.forced);
    Give(after, separator.after);
    return Give(text, separator.text);
  }

 private:
  StackSettings m_settings;
};

// Splits the name and value pairs into two parallel lists. Both grow in the same loop and are not
// changed afterwards, so the value at a position always belongs to the name at that position.
class NamedProperties : public HostObject<HostNamedPropertySet> {
 public:
  explicit NamedProperties(const LabelSettings& label) {
    for (const auto& [name, value] : label.named) {
      m_names.push_back(name);
      m_values.push_back(value);
    }
  }

  HRESULT GetCount(int32_t* out) override { return Give(out, CountOf(m_names)); }

  // Delivers two arrays of equal length and in the same order, which the caller matches by index.
  // They differ in form: the names are an array of texts, the values an array of variants that
  // hold texts.
  HRESULT GetAll(VARIANT* names, VARIANT* values) override {
    Give(names, MakeTextArray(m_names));
    return Give(values, MakeTextVariantArray(m_values));
  }

 private:
  std::vector<std::u16string> m_names;
  std::vector<std::u16string> m_values;
};

// Answers for points, lines and areas alike, whatever the layer's kind: the settings of the other
// kinds are delivered as they stand in the label settings. The feature kind and the two weights
// come from the layer, everything else from its label settings.
class PlacementProperties
    : public HostObject<HostPlacementProperties, HostPlacementPropertiesExtension, HostNamedPropertiesSource> {
 public:
  PlacementProperties(const Layer& layer, const LabelSettings& label)
      : m_kind(layer.kind), m_weight(layer.weight), m_outlineWeight(layer.outlineWeight), m_label(label) {}

  HRESULT GetFeatureType(HostFeatureType* out) override { return Give(out, m_kind); }
  HRESULT GetFeatureWeight(int32_t* out) override { return Give(out, m_weight); }
  HRESULT GetOutlineWeight(int32_t* out) override { return Give(out, m_outlineWeight); }
  HRESULT GetOffset(double* out) override { return Give(out, m_label.offset.value); }
  HRESULT GetOffsetUnit(HostDistanceUnit* out) override { return Give(out, m_label.offset.unit); }
  HRESULT GetMaxOffsetPercent(double* out) override { return Give(out, m_label.maxOffsetPercent); }
  HRESULT OffsetsFromGeometry(VARIANT_BOOL* out) override { return Give(out, m_label.offsetFromGeometry); }
  HRESULT GetBuffer(int32_t* out) override { return Give(out, m_label.buffer); }
  HRESULT IsBufferStrict(VARIANT_BOOL* out) override { return Give(out, m_label.strictBuffer); }
  HRESULT IsNeverRemoved(VARIANT_BOOL* out) override { return Give(out, m_label.neverRemove); }
  HRESULT IsBackground(VARIANT_BOOL* out) override { return Give(out, m_label.inBackground); }
  // Tests whether a distance is present, not how large it is. A stored distance of zero therefore
  // still reports that duplicates are removed, and GetDuplicateDistance returning zero does not
  // mean that the option is off.
  HRESULT RemovesDuplicates(VARIANT_BOOL* out) override { return Give(out, m_label.duplicates.has_value()); }
  HRESULT GetDuplicateDistance(double* out) override { return Give(out, OrZero(m_label.duplicates).value); }
  HRESULT GetDuplicateDistanceUnit(HostDistanceUnit* out) override {
    return Give(out, OrZero(m_label.duplicates).unit);
  }
  HRESULT GetMinFeatureSize(double* out) override { return Give(out, m_label.minFeatureSize.value); }
  HRESULT GetMinFeatureSizeUnit(HostDistanceUnit* out) override { return Give(out, m_label.minFeatureSize.unit); }
  HRESULT IsMinFeatureSizeAnArea(VARIANT_BOOL* out) override { return Give(out, m_label.minFeatureSizeIsArea); }
  HRESULT FollowsGraticule(VARIANT_BOOL* out) override { return Give(out, m_label.graticule.has_value()); }
  // Straight is also what a class without graticule alignment reports, so the answer is meaningful
  // only together with FollowsGraticule.
  HRESULT GetGraticuleAlignment(HostGraticuleAlignment* out) override {
    return Give(out, m_label.graticule.value_or(HostGraticuleAlignment::Straight));
  }
  HRESULT Repeats(VARIANT_BOOL* out) override { return Give(out, m_label.repeat.has_value()); }
  HRESULT GetRepeatInterval(double* out) override { return Give(out, OrZero(m_label.repeat).value); }
  HRESULT GetRepeatIntervalUnit(HostDistanceUnit* out) override { return Give(out, OrZero(m_label.repeat).unit); }
  HRESULT SpreadsCharacters(VARIANT_BOOL* out) override { return Give(out, m_label.spreadCharacters.has_value()); }
  HRESULT GetMaxCharacterSpacing(double* out) override { return Give(out, m_label.spreadCharacters.value_or(0.0)); }
  HRESULT SpreadsWords(VARIANT_BOOL* out) override { return Give(out, m_label.spreadWords.has_value()); }
  HRESULT GetMaxWordSpacing(double* out) override { return Give(out, m_label.spreadWords.value_or(0.0)); }
  HRESULT GetNamedProperties(HostNamedPropertySet** out) override { return Give(out, Make<NamedProperties>(m_label)); }

  // Points.
  HRESULT GetPointMethod(HostPointMethod* out) override { return Give(out, m_point.method); }
  HRESULT MayShift(VARIANT_BOOL* out) override { return Give(out, m_point.mayShift); }
  HRESULT UsesZonePriorities(VARIANT_BOOL* out) override { return Give(out, m_point.ranks.has_value()); }
  // The object exists exactly when UsesZonePriorities reports true, because both look at the same
  // optional ranks.
  HRESULT GetZonePriorities(HostZonePriorities** out) override {
    return Give(out, MakeIfSet<ZonePriorities>(m_point.ranks));
  }
  HRESULT GetPointRotation(HostPointRotation** out) override {
    return Give(out, MakeIfSet<PointRotation>(m_point.rotation));
  }

  // Lines.
  HRESULT GetLineKind(HostLineKind* out) override { return Give(out, m_line.kind); }
  HRESULT GetLineMethod(HostLineMethod* out) override { return Give(out, m_line.method); }
  HRESULT GetLineSide(HostLineSide* out) override { return Give(out, m_line.side); }
  HRESULT GetLinePosition(HostLineRepetition** out) override {
    return Give(out, MakeIfSet<LinePosition>(m_line.position));
  }
  HRESULT KeepsLineDirection(VARIANT_BOOL* out) override { return Give(out, m_line.keepDirection); }
  HRESULT HasSecondOffset(VARIANT_BOOL* out) override { return Give(out, m_line.secondOffset.has_value()); }
  // The minimum is the first stored number and the maximum the last, and nothing here sorts them,
  // so the settings must hold the smaller one first. Stored as 2 and 5, they give a minimum of 2
  // and a maximum of 5; without a second offset both are 0.
  HRESULT GetSecondOffsetMin(double* out) override {
    return Give(out, m_line.secondOffset ? m_line.secondOffset->front() : 0.0);
  }
  HRESULT GetSecondOffsetMax(double* out) override {
    return Give(out, m_line.secondOffset ? m_line.secondOffset->back() : 0.0);
  }
  HRESULT GetPreferredClearance(double* out) override { return Give(out, m_line.clearance); }
  HRESULT GetMinClearance(double* out) override { return Give(out, m_line.minClearance); }
  HRESULT MayCrossStreet(VARIANT_BOOL* out) override { return Give(out, m_line.crossStreet); }
  HRESULT MayReduceLeading(VARIANT_BOOL* out) override { return Give(out, m_line.reduceLeading); }
  HRESULT MayRearrangeLines(VARIANT_BOOL* out) override { return Give(out, m_line.rearrangeLines); }
  HRESULT GetContourAlignment(HostContourAlignment* out) override { return Give(out, m_line.contourAlignment); }
  HRESULT GetContourMaxAngle(int32_t* out) override { return Give(out, m_line.contourMaxAngle); }
  // The interface wants a number where the settings hold a flag, so the answer is 1 or 0.
  HRESULT GetContourLadders(int32_t* out) override { return Give(out, m_line.ladders ? 1 : 0); }

  // Areas.
  HRESULT GetAreaMethod(HostAreaMethod* out) override { return Give(out, m_area.method); }
  HRESULT GetAreaKind(HostAreaKind* out) override { return Give(out, m_area.kind); }
  HRESULT GetAreaAnchor(HostAreaAnchor* out) override { return Give(out, m_area.anchor); }
  HRESULT MayGoOutside(VARIANT_BOOL* out) override { return Give(out, m_area.mayGoOutside); }
  HRESULT TriesHorizontalFirst(VARIANT_BOOL* out) override { return Give(out, m_area.horizontalFirst); }
  HRESULT AvoidsInnerAreas(VARIANT_BOOL* out) override { return Give(out, m_area.avoidInnerAreas); }
  HRESULT TriesFreeOverrun(VARIANT_BOOL* out) override { return Give(out, m_area.freeOverrun); }
  HRESULT UsesFixedPlaces(VARIANT_BOOL* out) override { return Give(out, m_area.fixedRanks.has_value()); }
  // Fails for two reasons: the class has no fixed places at all, or `place` is outside the list.
  // UsesFixedPlaces tells the two apart.
  HRESULT GetFixedPlaceRank(int32_t place, int32_t* out) override {
    return m_area.fixedRanks ? GiveItem(out, *m_area.fixedRanks, place) : E_FAIL;
  }
  HRESULT GetOutsideRank(int32_t direction, int32_t* out) override {
    return GiveItem(out, m_area.outsideRanks, direction);
  }

  // Making a label fit.
  HRESULT GetStrategyOrder(HostStrategy strategy, int32_t* out) override {
    // The strategy's numeric value is the position in the order list. Renumbering the enumeration
    // or rearranging the list on its own would give a strategy another one's rank.
    return GiveItem(out, m_fitting.order, static_cast<int32_t>(strategy));
  }
  HRESULT Stacks(VARIANT_BOOL* out) override { return Give(out, m_fitting.stack.has_value()); }
  HRESULT GetStackingRules(HostStackingRules** out) override {
    return Give(out, MakeIfSet<StackingRules>(m_fitting.stack));
  }
  HRESULT Overruns(VARIANT_BOOL* out) override { return Give(out, m_fitting.overrun.has_value()); }
  HRESULT GetMaxOverrun(double* out) override { return Give(out, OrZero(m_fitting.overrun).value); }
  HRESULT GetMaxOverrunUnit(HostDistanceUnit* out) override { return Give(out, OrZero(m_fitting.overrun).unit); }
  // Either limit turns shrinking on, and the four methods below treat them separately. With only a
  // minimum width of 80 and a width step of 5, this reports true, the font size and its step are
  // 0, and the width methods give 80 and 5.
  HRESULT Shrinks(VARIANT_BOOL* out) override { return Give(out, m_fitting.minSize || m_fitting.minWidth); }
  HRESULT GetMinFontSize(double* out) override { return Give(out, m_fitting.minSize.value_or(0.0)); }
  HRESULT GetFontSizeStep(double* out) override { return Give(out, m_fitting.minSize ? m_fitting.sizeStep : 0.0); }
  // A percentage of the normal width, so the fallback of 100 leaves no room for narrowing, where a
  // fallback of 0 would allow any amount.
  HRESULT GetMinCharacterWidth(double* out) override { return Give(out, m_fitting.minWidth.value_or(100.0)); }
  HRESULT GetCharacterWidthStep(double* out) override {
    return Give(out, m_fitting.minWidth ? m_fitting.widthStep : 0.0);
  }
  // A dictionary and the dropping of letters are independent ways to abbreviate. When only letters
  // may be dropped, this reports true and the dictionary name is empty.
  HRESULT Abbreviates(VARIANT_BOOL* out) override {
    return Give(out, !m_fitting.dictionary.empty() || m_fitting.dropLetters);
  }
  HRESULT GetDictionaryName(BSTR* out) override { return Give(out, m_fitting.dictionary); }
  HRESULT DropsLetters(VARIANT_BOOL* out) override { return Give(out, m_fitting.dropLetters); }

 private:
  HostFeatureType m_kind;
  int32_t m_weight;
  int32_t m_outlineWeight;
  LabelSettings m_label;
  // These four are shortcuts into this object's own m_label, not copies. They would refer to the
  // wrong object if the class were copied, which the deleted copy constructor of LiveObject
  // prevents.
  const PointSettings& m_point = m_label.point;
  const LineSettings& m_line = m_label.line;
  const AreaSettings& m_area = m_label.area;
  const FittingSettings& m_fitting = m_label.fitting;
};

// Unlike the small setting groups, the symbol and the properties are shared by all callers. A size
// or colour that the module sets on the text symbol is therefore still there when the symbol is
// next requested.
class LabelClass : public HostObject<HostLabelClass, HostLabelClassExtension, HostScaleSource> {
 public:
  LabelClass(const Layer& layer, const LabelSettings& label)
      : m_symbol(MakeTextSymbol(label.text)),
        m_properties(Make<PlacementProperties>(layer, label)),
        m_priority(label.priority),
        m_followsReferenceScale(label.followsReferenceScale) {}

  HRESULT GetTextSymbol(HostTextSymbol** out) override { return Give(out, m_symbol); }
  // The properties travel as a bare IUnknown; the caller queries it for whichever of the three
  // placement interfaces it needs.
  HRESULT GetPlacementProperties(IUnknown** out) override { return Give(out, m_properties); }
  HRESULT GetPriority(int32_t* out) override { return Give(out, m_priority); }
  // Hands out this same object under another of its interfaces. The caller holds a further
  // reference to it and must release that one too.
  HRESULT GetScaleSource(HostScaleSource** out) override { return Give(out, ComPtr(this)); }
  HRESULT FollowsReferenceScale(VARIANT_BOOL* out) override { return Give(out, m_followsReferenceScale); }

 private:
  ComPtr<HostTextSymbol> m_symbol;
  ComPtr<PlacementProperties> m_properties;
  int32_t m_priority;
  bool m_followsReferenceScale;
};

}  // namespace

// The settings may be a temporary that ends with this statement. That is enough, because the label
// class and the objects it builds copy what they keep.
ComPtr<HostLabelClass> MakeLabelClass(const Layer& layer) {
  return Make<LabelClass>(layer, layer.label.value_or(LabelSettings{}));
}

}  // namespace pondra::host
