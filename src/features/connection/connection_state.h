#pragma once

namespace pondra {

/// Where street pieces meet.
struct ConnectionState {};

}  // namespace pondra
