#ifndef RILO_WIN32_NETWORKADAPTERS_H
#define RILO_WIN32_NETWORKADAPTERS_H

#include "rilo/IEnum.h"
#include "rilo/P.h"

namespace rilo {
namespace win32 {

/// The Ethernet and wireless adapters of GetAdaptersAddresses (CNetworkAdapterInformation
/// objects): the first call with firstSize bytes, then up to retries more with the size
/// Windows asks for. Exhausted retries or any other failure give an empty enumeration;
/// a buffer that cannot be allocated throws COutOfmemoryException.
P<IEnum> collectNetworkAdapters(unsigned long firstSize, int retries);

} // namespace win32
} // namespace rilo

#endif
