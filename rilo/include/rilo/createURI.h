#ifndef RILO_CREATEURI_H
#define RILO_CREATEURI_H

#include "rilo/IURI.h"
#include "rilo/P.h"
#include "rilo/String.h"

namespace rilo {

/// Stores a new CURI composed from decoded components in out (releasing what it held).
/// Components left out or given as String() are absent.
P<IURI>& createURI(P<IURI>& out, const String& scheme, const String& path, const String& host = String(),
                   const String& portText = String(), const String& userInfo = String(),
                   const String& query = String(), const String& fragment = String());
/// Stores a new CURI of reference resolved against base in out.
P<IURI>& createURI(P<IURI>& out, const IURI& base, const IURI& reference);

} // namespace rilo

#endif
