#ifndef RILO_COSVERSIONINFO_H
#define RILO_COSVERSIONINFO_H

#include "rilo/CVersion.h"
#include "rilo/String.h"

namespace rilo {

/// The operating system's version and name. Its text is the version's only.
class COSVersionInfo : public CVersion {
public:
    COSVersionInfo(const String& name, int major, int minor, int build, int revision);
    COSVersionInfo(const COSVersionInfo& other);
    ~COSVersionInfo() override;

    String name;
};

} // namespace rilo

#endif
