#pragma once

#include <functional>
#include <string>
#include <vector>

#include "objects/host_object.h"
#include "objects/symbols.h"
#include "pondra/host/display.h"
#include "scene/scene.h"

namespace pondra::host {

/// Something that the module drew on the display.
struct DebugMark {
  enum class Kind { Point, Line, Text };

  Kind kind = Kind::Point;
  Pen pen;
  Points points;
  std::u16string text;
};

/// A display that keeps what is drawn on it.
class Display : public HostObject<HostDisplay> {
 public:
  explicit Display(const View& view);
  ~Display() override;

  const std::vector<DebugMark>& Marks() const { return m_marks; }

  HRESULT GetTransformation(IHostTransformation** out) override { return Give(out, m_transformation); }
  HRESULT GetDeviceContext(HDC* out) override { return Give(out, m_context); }
  HRESULT SetSymbol(HostSymbolDrawing* symbol) override { return Take(m_symbol, Query<PenSource>(symbol)); }
  HRESULT DrawPoint(HostGeometry* point) override { return Draw(DebugMark::Kind::Point, point, nullptr); }
  HRESULT DrawPolyline(HostGeometry* line) override { return Draw(DebugMark::Kind::Line, line, nullptr); }
  HRESULT DrawText(HostGeometry* point, BSTR text) override { return Draw(DebugMark::Kind::Text, point, text); }

 private:
  HRESULT Draw(DebugMark::Kind kind, HostGeometry* geometry, BSTR text);

  ComPtr<IHostTransformation> m_transformation;
  HDC m_context;
  ComPtr<PenSource> m_symbol;
  std::vector<DebugMark> m_marks;
};

/// What the application does while a run goes on. Either may be left empty.
struct ProgressHandlers {
  std::function<bool()> wantsStop;
  std::function<void(int percent)> show;
};

ComPtr<HostProgress> MakeProgress(ProgressHandlers handlers);

}  // namespace pondra::host
