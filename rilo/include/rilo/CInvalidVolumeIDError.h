#ifndef RILO_CINVALIDVOLUMEIDERROR_H
#define RILO_CINVALIDVOLUMEIDERROR_H

#include "rilo/CError.h"

namespace rilo {

/// Raised for a volume id that names no volume.
class CInvalidVolumeIDError : public CError {
public:
    explicit CInvalidVolumeIDError(const String& volumeId);
    CInvalidVolumeIDError(const CInvalidVolumeIDError& other);
    ~CInvalidVolumeIDError() override;
};

} // namespace rilo

#endif
