#pragma once

namespace pondra::host {

/// While it lives, the module can make the application's geometries, symbols and options. There must be one, and only
/// one, from before the overposter is created until the last result has been read.
class HostClasses {
 public:
  HostClasses();
  HostClasses(const HostClasses&) = delete;
  ~HostClasses();
};

}  // namespace pondra::host
