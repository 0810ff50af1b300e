/*
 * Reports a rejected volume id by handing CError the finished message, id appended, together with
 * a fixed second text.
 */
#include "rilo/CInvalidVolumeIDError.h"

namespace rilo {

CInvalidVolumeIDError::CInvalidVolumeIDError(const String& volumeId)
    : CError(String::lit("Invalid volume id: ") + volumeId, String::lit("Invalid Volume ID Error")) {}

CInvalidVolumeIDError::CInvalidVolumeIDError(const CInvalidVolumeIDError& other) : CError(other) {}

CInvalidVolumeIDError::~CInvalidVolumeIDError() {}

} // namespace rilo
