#pragma once

#include <optional>
#include <string>

#include "pondra/unknown.h"
#include "pondra/values.h"

// What an object can tell about itself and about its failures.

namespace pondra {

/// Offered by every object of the module.
struct IClassIdentity : IUnknown {
  static constexpr GUID c_iid = MakeGuid("C4A97B10-5F3D-4E82-91B6-D8027E6A3C5F");

  virtual HRESULT GetClassId(GUID* clsid) = 0;

  /// Fails while the class is not registered.
  virtual HRESULT GetProgId(BSTR* progId) = 0;
};

/// Offered by an object that describes its failures through `SetErrorInfo`.
struct ISupportErrorInfo : IUnknown {
  static constexpr GUID c_iid = MakeGuid("1E6F83D7-A02B-49C5-BE74-53C9F0A8D216");

  virtual HRESULT InterfaceSupportsErrorInfo(const GUID& iid) = 0;
};

struct ErrorInfo {
  GUID iid;               ///< The interface whose method failed.
  std::u16string source;  ///< The class of the object.
  std::u16string description;
};

/// Each thread has one description of a failure; taking it clears it.
void SetErrorInfo(ErrorInfo info);
std::optional<ErrorInfo> TakeErrorInfo();

}  // namespace pondra
