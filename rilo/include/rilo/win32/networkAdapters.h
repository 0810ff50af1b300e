#ifndef RILO_WIN32_NETWORKADAPTERS_H
#define RILO_WIN32_NETWORKADAPTERS_H

#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>

#include "rilo/IEnum.h"
#include "rilo/P.h"

namespace rilo {
namespace win32 {

/// GetAdaptersAddresses's signature.
typedef ULONG(WINAPI* AdaptersAddressesFunction)(ULONG family, ULONG flags, PVOID reserved,
                                                 PIP_ADAPTER_ADDRESSES adapters, PULONG size);

/// The Ethernet and wireless adapters of GetAdaptersAddresses (CNetworkAdapterInformation
/// objects): the first call with firstSize bytes, then up to retries more with the size
/// Windows asks for. Exhausted retries or any other failure give an empty enumeration;
/// a buffer that cannot be allocated throws COutOfmemoryException.
P<IEnum> collectNetworkAdapters(unsigned long firstSize, int retries,
                                AdaptersAddressesFunction query = GetAdaptersAddresses);

/// The system object's list: 15000 bytes first, then at most three retries.
P<IEnum> collectNetworkAdapters(AdaptersAddressesFunction query = GetAdaptersAddresses);

} // namespace win32
} // namespace rilo

#endif
