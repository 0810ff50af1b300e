#ifndef RILO_CMACADDRESS_H
#define RILO_CMACADDRESS_H

#include <cstdint>

#include "rilo/CObject.h"
#include "rilo/String.h"

namespace rilo {

/// A hardware address: 6 address bytes (of an 8-byte record). Text "00-1A-2B-3C-4D-5E".
class CMacAddress : public CObject {
public:
    /// Copies the 8 bytes of the record.
    explicit CMacAddress(const uint8_t* record);
    /// "00-1A-2B-3C-4D-5E", "00:1a:2b:3c:4d:5e" or "001A2B3C4D5E"; anything else throws
    /// CException "Could not parse mac address '<text>'".
    explicit CMacAddress(const String& text);
    CMacAddress(const CMacAddress& other);
    CMacAddress& operator=(const CMacAddress& other);

    const uint8_t* getBytes() const { return address; }
    String toString() const override;

private:
    uint8_t address[8];
};

} // namespace rilo

#endif
