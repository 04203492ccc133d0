#pragma once

#include <string>
#include <string_view>

#include "pondra/unknown.h"

// What the registry says about classes, under its classes root.

namespace pondra {

inline constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154);

/// An identifier as the registry writes it: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
std::u16string GuidToText(const GUID& guid);

/// The path of a class's key.
std::u16string ClassKeyPath(const GUID& clsid);

/// The readable name under which a class is registered; `REGDB_E_CLASSNOTREG` when it has none.
HRESULT ProgIDFromCLSID(const GUID& clsid, std::u16string* progId);

/// The class of the category manager, which the class table always knows.
inline constexpr GUID CLSID_StdComponentCategoriesMgr = MakeGuid("3D59A8E1-64B7-4C0F-A2D3-7E81B5C49F06");

/// The category of the classes that a script may drive.
inline constexpr GUID CATID_Programmable = MakeGuid("B07C41F9-2E8A-4B35-8D6C-90F3A17E52D4");

/// Enters categories of classes in the registry. Removing what is not there succeeds.
struct ICatRegister : IUnknown {
  static constexpr GUID c_iid = MakeGuid("58E2D6A3-9C14-47FB-B9A0-26D4C8F1E37B");

  virtual HRESULT RegisterCategory(const GUID& category, uint32_t locale, std::u16string_view description) = 0;
  virtual HRESULT UnRegisterCategories(const GUID& category) = 0;
  virtual HRESULT RegisterClassImplCategories(const GUID& clsid, const GUID& category) = 0;
  virtual HRESULT UnRegisterClassImplCategories(const GUID& clsid, const GUID& category) = 0;
};

}  // namespace pondra
